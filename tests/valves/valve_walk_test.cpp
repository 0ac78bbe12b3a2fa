// The control valve's option words as data, walked two at a time (support/option_walk.h): benzene,
// toluene and propane through the valve, water fourth for the free-water words. A table valve
// type comes with its table; the curves' refused values are tables the rows cannot read.
#include <string>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

const std::string kCv = "CVTABLE=0,0,0.5;0.4,0.3,1;1,1,1.2";

FamilyDomains valve_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "VALVE", "V1", {"BENZENE", "TOLUENE", "PROPANE", "WATER"}, {}, {});
  // The inlet vapour-pressure flash block's volume rows carry rounding of order 1e-5 in their
  // difference quotients, as in the harness table's choked valve.
  d.base.difference_step = 1e-5;
  d.base.rtol = 1e-4;
  d.base.atol = 1e-6;
  d.words = {
      word("LIST", {"", "1", "1,2,3,4", "4,2", "!1,1,2", "!1,9", "!LIST="}),
      word("PHASE", {"", "1", "-1", "0", "-2", "!3", "!2", "!-4", "!4", "!7"}),
      word("NFW", {"", "0", "4", "!2", "!9"}),
      word("EFFICIENCY", {"", "0", "1", "?2"}),
      word("DIST", {"", "1,3", "2,3", "1", "!0,3", "!1,9", "!3,1"}),
      word("TYPE", {"", "1", "2", "3", "TYPE=-3 " + kCv, "TYPE=-2 CVTABLE=0,0,0.5;1,1,1.2", "!0", "!4", "!-3",
                    "!TYPE=-1 CVTABLE=0,0,0.5", "!TYPE=-2 CVTABLE=1,0,0.5;0,1,1.2",
                    "!TYPE=-9223372036854775807 " + kCv,
                    "!TYPE=-9223372036854775808 " + kCv, "!CVTABLE=0,0"}),
      word("ACTION", {"", "0", "1", "!2", "!-1"}),
      // A curve the rows read (XT for a vapour outlet, FL for another) of one point or with
      // knots not rising is boxed by RES; an unused one is taken.
      word("XT", {"", "0,0.6,0.1;0.5,0.65,0.1;1,0.7,0.1", "0,0.7,0;1,0.7,0", "!XT=0,0.6,0.1 PHASE=1",
                  "!XT=0,0.6,0.1;0,0.7,0.1 PHASE=1", "!0,0.6;1,0.7"}),
      word("FL", {"", "0,0.95,-0.1;0.5,0.9,-0.1;1,0.85,-0.1", "0,0.9,0;1,0.9,0", "!0,0.9,0",
                  "!1,0.95,-0.1;0.5,0.9,-0.1"}),
      word("FALLBACK", {"", "0", "1", "!2"}),
      word("MASSFAC", {"", "1", "0.4536", "?0"}),
      word("VOLFAC", {"", "1", "0.0283", "?0"}),
      word("DUTYFAC", {"", "1e-3", "1", "!0"}),
      word("DPFAC", {"", "1", "6.895", "?0"}),
      word("CVAP", {"", "2.4957e-4", "1e-3", "!0", "!-1"}),
      word("CLIQ", {"", "2.4957e-4", "1e-3", "!0", "!-1"}),
      word("SIZE", {"", "0", "4", "?-1"}),
      word("DEXP", {"", "0", "6", "?-1"}),
      word("DRED", {"", "0", "8", "?-1"}),
      word("SIZEUNIT", {"", "IN", "MM", "!NOSUCH", "!LB/H"}),
      word("DEXPUNIT", {"", "IN", "CM", "!NOSUCH"}),
      word("DREDUNIT", {"", "IN", "FT", "!NOSUCH"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "!NOSUCH", "!PSIA"}),
      word("VOLUNIT", {"", "FT3/H", "M3/H", "!NOSUCH"}),
      word("HEAT", {"", "1", "0", "-1"}),
      word("TITLE", {"", "Walked_valve"}),
      word("FORMAT", {"", "FULL", "NONE", "?NOSUCH"}),
      word("KVL", {"", "kvalues"}),
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    // The number of components of the list chosen (0 while LIST is not yet chosen).
    const int nc = w.absent("LIST") ? 3 : w.has("LIST=1") ? 1 : w.has("LIST=4,2") ? 2 : w.has("LIST=1,2,3,4") ? 4 : 0;
    // The free-water component must be WATER, the fourth component: refused by name.
    if (w.has("NFW=4") && nc != 0 && nc != 4) return "NFW=4 where the list has no WATER fourth";
    // The distributing range lies within the list: refused by name.
    const std::string dist = w.value("DIST");
    if (nc != 0 && ((dist == "1,3" || dist == "2,3") && nc < 3)) return "a distributing range beyond the list";
    // Free water outside the distributing range: the outlet flash block refuses it at RES.
    if (w.has("NFW=4") && (dist == "1,3" || dist == "2,3" || dist == "1")) return "free water outside the distributing range";
    // A vapour outlet reads the XT curve: RES boxes a valve without one.
    if (w.has("PHASE=1") && w.absent("XT")) return "a vapour outlet without its XT curve";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Valve, valve_domains);
