// The column's option words as data, walked two at a time (support/option_walk.h) over four trays
// of benzene and toluene with a condenser, a reboiler and a flashed feed on tray 2; each
// configuration at the instance's own start, solved under the variables a user of its layout holds
// (column_walk_rule) where they leave as many free variables as rows.
// The long walk takes the feed's kind, the enthalpy reference and the feed pressure drops three at
// a time.
#include <string>
#include <vector>

#include "support/option_walk.h"
#include "column/small_column.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// The variables a user holds besides the default specification, which holds the feeds, the top
// vapour and the bottom liquid flows (and a pumparound's return temperature).
//  - With a condenser (a cooler on tray 1): the reflux; a pumparound's flow as well (its default
//    mode holds only its return temperature); without a liquid distillate the top vapour is the
//    one product left free, to the balance (held with the bottoms and the feeds it would hold
//    that balance twice).
//  - With another cooler or a heater: the default specification alone.
//  - With no duty at all the column is an adiabatic cascade: the held top vapour and bottoms have
//    no duty to meet them, and freed, the trays above or below the feed run dry (one phase, where
//    the trays' rows are singular), a pumparound returning at its draw's temperature (the start's)
//    changes no row: not solved.
std::vector<std::string> column_walk_rule(const qrorb::test::WordSet& w) {
  const std::string coolers = w.value("COOLERS");
  if (coolers == "1" || coolers.rfind("1,", 0) == 0) {
    std::vector<std::string> rule = {"REFLUX.FLOW"};
    if (!w.value("PUMPAROUNDS").empty()) rule.push_back("PA1.FLOW");
    if (w.value("LDRAWS").empty()) rule.push_back("!TRAY1.V.FLOW");
    return rule;
  }
  if (!coolers.empty() || !w.value("HEATERS").empty()) return {"REFLUX.FLOW"};
  return {};
}

FamilyDomains column_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "COLUMN", "COL1", {"BENZENE", "TOLUENE"},
                                    qrorb::test::small_column_words(),
                                    {});
  d.base.start_state = true;
  d.base.generated = 0;
  d.base.fixed = {"REFLUX.FLOW"};
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    hc.fixed = column_walk_rule(qrorb::test::WordSet{hc.config.options.words()});
  };
  // The property calls carry rounding of about 1e-12 of the enthalpies (some 2e4): at the
  // default step their noise reaches the tolerance.
  d.base.difference_step = 1e-5;
  d.base.rtol = 1e-5;
  d.base.atol = 1e-4;
  d.words = {
      word("FEEDS",
           {"", "2,-1,100,190,15.9,0.5,0.5", "2,1,100,230,15.9,0.5,0.5",
            "2,-1,60,190,16,0.5,0.5;3,1,40,230,16.4,0.4,0.6", "?2,0,100,205,15.9,0.5,0.5;2,0,50,205,15.9,0.5,0.5",
            "!9,0,100,205,15.9,0.5,0.5", "!2,5,100,205,15.9,0.5,0.5", "!2,0,100,205,15.9,0.5"}),
      word("ENTHREF", {"", "NO", "YES", "!MAYBE"}),
      word("FEEDDP", {"", "NO", "YES"}),
      word("DRAWXVAR", {"", "NO", "YES"}),
      word("FEEDSTART", {"", "NO", "YES"}),
      word("PHASE", {"", "0", "-2", "!1", "!-1", "!2", "!7"}),
      word("TRAYS", {"4", "5", "!1", "!0", "!absent"}),
      word("VDRAWS", {"", "3,5", "2,5;3,5", "!9,5"}),
      word("LDRAWS", {"", "1,20", "1,20;3,10", "!9,5"}),
      word("WDRAWS", {"", "!1"}),
      word("PUMPAROUNDS", {"", "4,-1,3,-1", "3,-1,2,-1", "!9,-1,3,-1"}),
      word("COOLERS", {"", "1", "COOLERS=2 LDRAWS=3,10", "!9"}),
      word("HEATERS", {"", "4", "3,4", "!9"}),
      word("PRESSURES", {"1,4", "1,2,4", "!4,1", "!1", "!absent"}),
      word("EFFA", {"", "2,-4", "!5,-2"}),
      word("EFFB", {"", "2,-4", "3"}),
      word("EFFC", {"", "3,-4"}),
      word("PROFILE",
           {"1,25,60,190,15,0.85,0.15;4,100,45,235,16.8,0.2,0.8", "1,25,60,190,15,0.85,0.15", "!1,25,60", "!absent"}),
      word("LIST", {"", "1,2", "2,1", "!1,1", "!1,9"}),
  };
  // A feed flashed on entry takes the trays' code: 0 on trays of code -2 is none the column has.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const bool flashed_feed = w.absent("FEEDS");
    return flashed_feed && w.has("PHASE=-2") ? "a feed of code 0 on trays of code -2" : "";
  };
  d.three_way = {"FEEDS", "ENTHREF", "FEEDDP"};
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Column, column_domains);
