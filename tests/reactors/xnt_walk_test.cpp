// The extent reactor's host words as data, walked two at a time (support/option_walk.h) over the
// water-gas shift file of two reactions (its reader's keywords are the fuzz harness's).
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains xnt_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"XNT", "SHIFT", "reactors/xnt", {}};
  d.base.components = {"METHANE", "WATER", "CO", "CO2", "H2"};
  d.base.rtol = 1e-4;
  d.base.atol = 1e-7;
  d.words = {
      word("CONV", {"", "1,1", "0,1", "1,0", "0,0", "?2,1", "?1", "?1,1,1"}),
      word("SERIES", {"", "0", "1", "?2"}),
      word("HRMODE", {"", "-1", "0", "1", "?2"}),
      word("HRREF", {"", "1,3", "1,0", "?9,1", "?1"}),
      word("HRT", {"", "900", "?-1"}),
      word("HRP", {"", "14.7", "?0"}),
      word("HRPHASE", {"", "1", "-1", "!2", "!7"}),
      word("HRFAC", {"", "1", "2"}),
      word("NTAIL", {"", "0", "1", "2", "?3", "?-1"}),
      word("EXTENDED", {"", "0", "1", "2", "?3"}),
      word("MIX", {"", "0", "1", "2", "?-1", "?101"}),
      word("MIXPHASE", {"", "1", "-1", "0", "!2", "!7"}),
      word("CLASS", {"", "MIXED", "CISOLID", "!ABCDEFGHIJ", "?MIXED,CISOLID"}),
      word("MAXRXN", {"", "10", "2", "!1"}),
      word("MAXCOEF", {"", "40", "!1"}),
      word("LDC", {"", "20", "5", "!2"}),
  };
  // A heat-of-reaction reference outside the components: each RES call with heat-of-reaction rows
  // refuses it (one box, one error).
  d.refusals = {{{"HRMODE=0", "HRREF=9,1"}, "a heat-of-reaction reference outside the components"}};
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const bool no_mixing = w.absent("MIX") || w.has("MIX=0");
    if (!w.value("MIXPHASE").empty() && no_mixing) return "a mixing phase without mixed inlets";
    // Refused by every RES call: the flashed mixed stream's block needs its enthalpy row.
    if (w.number("MIX", 0) >= 1 && w.has("MIXPHASE=0") && w.has("CLASS=CISOLID"))
      return "a flashed mixed stream of a class without MIXED";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ExtentReactor, xnt_domains);
