// The flange's option words as data, walked two at a time (support/option_walk.h): benzene,
// toluene and propane (water fourth, for the free-water words).
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains flange_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "FLNG", "FL1", {"BENZENE", "TOLUENE", "PROPANE", "WATER"}, {}, {});
  d.base.rtol = 1e-4;  // differences at the one generic state carry roundoff up to 2e-5
  d.words = {
      word("LIST", {"", "1,2,3", "1", "1,2,3,4", "!1,1", "!1,9"}),
      word("FLTYPE", {"", "1", "-1", "2", "-2", "!0", "!3"}),
      word("PHASE", {"", "1", "-1", "0", "-2", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "4", "!2", "!9"}),
      word("EFFICIENCY", {"", "0", "1", "?2"}),
      // Each flow's unit and factor are one choice: a factor alone must be a unit's (from lb/h and
      // ft3/h), one given with its unit that unit's.
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSFAC=1E-3", "MASSUNIT=KG/H MASSFAC=0.4535924",
                        "!MASSFAC=2.2046", "!MASSUNIT=LB/H MASSFAC=1E-3", "!NOSUCH"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "VOLFAC=1", "VOLUNIT=FT3/H VOLFAC=1", "!VOLFAC=0.5",
                       "!VOLUNIT=CFM VOLFAC=1", "!NOSUCH"}),
      word("TITLE", {"", "Walked"}),
      word("FORMAT", {"", "FULL", "?NOSUCH"}),
      word("DIST", {"", "1,3", "1,2", "!0,3", "!1,9"}),
      word("LDC", {"", "20", "4", "!2"}),
  };
  // A distributing range beyond a one-component list: refused by the host (kit::distributing_range).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    return w.has("LIST=1") && (w.has("DIST=1,2") || w.has("DIST=1,3")) ? "a distributing range beyond the list" : "";
  };
  d.refusals = {
      {{"NFW=4", "LIST=1"}, "a free-water place beyond the list"},
      {{"NFW=4", "LIST=1,2,3"}, "a free-water place beyond the list"},
      {{"NFW=4", "LIST absent"}, "a free-water place beyond the default list"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Flange, flange_domains);
