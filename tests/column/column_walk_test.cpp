// The column's option words as data, walked two at a time (support/option_walk.h) over four trays
// of benzene and toluene (water besides for a free-water draw) with a condenser, a reboiler and a
// flashed feed on tray 2; each configuration at the instance's own start, solved under the
// variables a user of its layout holds (column_walk_rule) where they leave as many free variables
// as rows, or not solved for the physical reason the rule gives.
// The long walk takes the feed's kind, the enthalpy reference, the feed pressure drops, the
// sparsity code and the distributing range three at a time.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "column/small_column.h"
#include "support/harness_checks.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// The trays of a table word's rows, or of a list word ("1,20;3,10": 1 and 3; "3,4" as a list: 3, 4).
std::vector<std::string> trays_of(const std::string& text, bool table) {
  std::vector<std::string> trays;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(table ? ';' : ',', at), text.size());
    trays.push_back(text.substr(at, std::min(text.find(',', at), end) - at));
    at = end + 1;
  }
  return trays;
}

// Whether a FEEDS table has a row of flash code 0, flashed on entry at the trays' code.
bool flashed(const std::string& feeds) {
  for (std::size_t at = 0; at < feeds.size();) {
    const std::size_t end = std::min(feeds.find(';', at), feeds.size());
    const std::size_t comma = feeds.find(',', at);
    if (comma < end && feeds.compare(comma, 3, ",0,") == 0) return true;
    at = end + 1;
  }
  return false;
}

// Whether a FEEDS table has a vapour feed (flash code 1) on a tray above the given one.
bool vapour_feed_above(const std::string& feeds, int tray) {
  for (std::size_t at = 0; at < feeds.size();) {
    const std::size_t end = std::min(feeds.find(';', at), feeds.size());
    const std::size_t comma = feeds.find(',', at);
    if (comma < end && feeds.compare(comma, 3, ",1,") == 0 && std::stoi(feeds.substr(at, comma - at)) < tray)
      return true;
    at = end + 1;
  }
  return false;
}

// Whether a FEEDS table has a liquid feed (flash code -1) on the given tray.
bool liquid_feed_on(const std::string& feeds, const std::string& tray) {
  for (std::size_t at = 0; at < feeds.size();) {
    const std::size_t end = std::min(feeds.find(';', at), feeds.size());
    if (feeds.compare(at, tray.size() + 4, tray + ",-1,") == 0) return true;
    at = end + 1;
  }
  return false;
}

// The variables a user holds besides the default specification, which holds the feeds, the top
// vapour and the bottom liquid flows (and a pumparound's return temperature), or why no such
// choice solves the configuration from its start.
struct HeldRule {
  std::vector<std::string> fixed;
  std::string why_not;
};

// - The reflux; with a pumparound its flow as well (its default mode holds only its return
//   temperature); every side draw's flow but the liquid distillate's; every heater's duty but the
//   lowest one's (0 at the start), and without a condenser a side cooler's. Without a liquid
//   distillate the top vapour is the one product left free, to the balance (held with the
//   bottoms and the feeds it would hold that balance twice).
// - A component listed after the distributing range (DIST=1,1 under a pattern that keeps the
//   range) stays in the liquid and leaves only with the bottoms: those are freed (the feeds' 50
//   lbmol/h of it exceed the profile's 45) and the liquid distillate held instead.
// - A component listed before the range (DIST=2) stays in the vapour and leaves only with the top
//   vapour, which without a liquid distillate is freed as above.
// - Not solved, for the reason given: a column without a feed, a top tray no liquid reaches or a
//   last tray no vapour reaches, trays of code -2 over benzene and toluene, a vapour bypass over
//   the last tray, a component before the range beside a liquid distillate (the held product
//   flows leave the top vapour too little to carry it) or beside a liquid feed that a pumparound
//   return meets (their mixture, flashed, cannot hold the feed's enthalpy), a pumparound that
//   draws more vapour than reaches its tray, and a free-water draw whose water the column cannot
//   settle (no cooler on tray 1), leaves none of (no liquid distillate) or that leaves the
//   reboiler too little liquid to boil for a vapour pumparound and a side draw below the feed.
HeldRule column_walk_rule(const qrorb::test::WordSet& given) {
  // A word given twice (a free-water draw's FEEDS over the walk's) takes its last value, as the
  // configuration does.
  struct {
    const qrorb::test::WordSet& set;
    std::string value(const std::string& name) const {
      for (auto it = set.words.rbegin(); it != set.words.rend(); ++it)
        if (it->rfind(name + "=", 0) == 0) return it->substr(name.size() + 1);
      return "";
    }
  } w{given};
  const std::string coolers = w.value("COOLERS"), heaters = w.value("HEATERS"), feeds = w.value("FEEDS");
  const std::string code = w.value("SPARSITY"), dist = w.value("DIST");
  const bool ranged = !code.empty() && code != "3";
  const bool light = ranged && dist == "2", heavy = ranged && dist == "1,1";
  const bool condenser = coolers == "1" || coolers.rfind("1,", 0) == 0;
  if (feeds.empty())
    return {{},
            "no feed: nothing enters the column, whose held top vapour and bottoms have no material to come from"};
  // Liquid reaches the top tray only from a cooler there or a stream entering it with liquid (no
  // feed of the walk enters tray 1; a pumparound may return liquid there); vapour reaches the last
  // tray only from a heater there.
  const std::string last = w.value("TRAYS").empty() ? "4" : w.value("TRAYS");
  const std::vector<std::string> returned = trays_of(w.value("PUMPAROUNDS"), false);
  const bool liquid_returned_on_top = returned.size() == 4 && returned[2] == "1" && returned[3] != "1";
  const std::vector<std::string> heated = trays_of(heaters, false);
  if (!condenser && !liquid_returned_on_top)
    return {{},
            "no liquid reaches tray 1: no cooler there and no liquid enters it, so it holds vapour alone (one phase, "
            "where its rows are singular)"};
  if (std::find(heated.begin(), heated.end(), last) == heated.end())
    return {{},
            "no vapour reaches the last tray: no heater there and no vapour enters it, so it holds liquid alone (one "
            "phase, where its rows are singular), and the held bottoms leave the distillate below 0"};
  if (w.value("PHASE") == "-2")
    return {{},
            "benzene and toluene mix in every proportion: the two liquid phases of trays of code -2 meet only where "
            "they are one, and there the trays' equilibrium rows are singular"};
  // EFFB=3 runs to the last tray.
  if (w.value("EFFB") == "3")
    return {{},
            "a vapour-bypass range over the last tray, which no vapour enters to bypass: its duty enters the "
            "tray's overall energy balance, past its adiabatic equilibrium stage, so its liquid does not boil, the "
            "stage makes no vapour and the trays above run dry"};
  // The components in list order (LIST=2,1 puts toluene first).
  const bool reversed = w.value("LIST") == "2,1";
  const std::string first = reversed ? "toluene" : "benzene";
  const std::vector<std::string> ldraws = trays_of(w.value("LDRAWS"), true);
  const bool distillate = std::find(ldraws.begin(), ldraws.end(), "1") != ldraws.end();
  if (light && distillate)
    return {{},
            first +
                ", listed before the distributing range, leaves only in the top vapour: tray 1's liquid, "
                "and so the liquid distillate, holds none of it. The top vapour held at the profile's (25 "
                "lbmol/h, 10 with the free-water draw's) cannot carry the 45 to 50 lbmol/h of it the feeds "
                "bring, and freed for the bottoms or the liquid distillate held at theirs (45 and 20 of the "
                "100 fed) it would carry at most 35"};
  if (light && returned.size() == 4 && liquid_feed_on(feeds, returned[2]))
    return {{},
            "a liquid feed on tray " + returned[2] +
                ", where the pumparound returns: the two enter as their mixture, " +
                "flashed at the trays' code, which keeps " + first +
                ", listed before the distributing range, in its vapour alone. The mixture must carry the members' "
                "enthalpy, some 10,000 Btu/lbmol with the feed's " +
                first + " liquid, but with that " + first +
                " vaporised (its latent heat some 13,000) the flash holds 15,000 or more at every temperature down "
                "to -150 F, where the other component freezes, so no state of the mixture meets its enthalpy"};
  const bool free_water = !w.value("WDRAWS").empty();
  if (free_water && !condenser)
    return {{},
            "water among the components and no cooler on tray 1: tray 1 takes only the pumparound's liquid, "
            "returned at its bubble point, far above the temperature at which water settles out of benzene and "
            "toluene as a phase of its own, so the feed's water has no way out but the held top vapour, which "
            "tray 1's benzene-rich liquid keeps mostly benzene"};
  if (free_water && condenser && !distillate)
    return {{},
            "no liquid distillate: the top vapour, the column's only light product, leaves the condenser tray "
            "saturated with the free water's vapour and carries more water than the feed's 10 lbmol/h, so the "
            "free water to draw would be below 0"};
  const std::string vapour_draw = returned.size() == 4 && returned[1] == "1" ? returned[0] : "";
  // A vapour pumparound from tray 3 that returns no liquid below the top tray: as vapour, or onto
  // tray 1, whose liquid the held reflux fixes (its return takes the place of condensed reflux).
  const bool no_liquid_back = vapour_draw == "3" && !(returned[2] == "2" && returned[3] == "-1");
  const std::vector<std::string> vdraws = trays_of(w.value("VDRAWS"), true);
  const bool drawn_below_feed = std::find(vdraws.begin(), vdraws.end(), "3") != vdraws.end() ||
                                std::find(ldraws.begin(), ldraws.end(), "3") != ldraws.end();
  if (free_water && no_liquid_back && drawn_below_feed)
    return {{},
            "the feed's water rises as vapour to the free-water draw on tray 1, lowering the hydrocarbons' "
            "partial pressures on the trays below, so the feed tray condenses little: the liquid reaching the "
            "reboiler is about the held reflux's 60 lbmol/h and the feed's liquid, and less the held bottoms' "
            "45 and tray 3's liquid draw it boils some 28 to 40 lbmol/h. The pumparound takes its held "
            "circulation (35, half the profile's vapour there) from tray 3 and brings no liquid back below the "
            "top tray, so with a side draw from tray 3 besides, tray 3's vapour would be below 0"};
  if (condenser && !distillate && !vapour_draw.empty() && vapour_feed_above(feeds, std::stoi(vapour_draw)))
    return {{},
            "the feed enters as vapour above the pumparound's vapour draw on tray " + vapour_draw +
                ", and the top's product is its vapour alone: the vapour reaching the draw tray is the "
                "reboiler's, which boils only the liquid the held bottoms leave it, less than the circulation "
                "held at its start (half the profile's vapour there), so the draw tray's vapour would turn "
                "negative"};
  HeldRule r{{"REFLUX.FLOW"}, ""};
  for (const std::string& t : trays_of(w.value("VDRAWS"), true)) r.fixed.push_back("VD" + t + ".FLOW");
  for (const std::string& t : ldraws)
    if (t != "1") r.fixed.push_back("LD" + t + ".FLOW");
  for (std::size_t i = 0; i + 1 < heated.size(); ++i) r.fixed.push_back("QH.TRAY" + heated[i]);
  if (!w.value("PUMPAROUNDS").empty()) r.fixed.push_back("PA1.FLOW");
  if (!condenser) {
    // No condenser, and so no reflux: a side cooler's duty is held as a heater's is and, without a
    // liquid distillate, the top vapour is freed as with one.
    if (!distillate) {
      for (const std::string& t : trays_of(coolers, false)) r.fixed.push_back("QC.TRAY" + t);
      r.fixed.push_back("!TRAY1.V.FLOW");
    }
    return r;
  }
  if (heavy) {
    r.fixed.push_back("!TRAY" + last + ".L.FLOW");
    if (distillate) r.fixed.push_back("LD1.FLOW");
  } else if (!distillate) {
    r.fixed.push_back("!TRAY1.V.FLOW");
  }
  return r;
}

// A free-water draw from the condenser tray 1 (the only place the column takes one), with water
// in the list and a feed and profile that carry it: the words replace FEEDS, PROFILE and LIST.
std::string water_draw(const std::string& trays) {
  return "WDRAWS=" + trays +
         " LIST=1,2,3 FEEDS=2,0,100,205,15.9,0.45,0.45,0.1"
         " PROFILE=1,10,60,190,15,0.8,0.15,0.05;4,100,45,235,16.8,0.2,0.78,0.02";
}

FamilyDomains column_domains() {
  FamilyDomains d;
  // Water is loaded for the free-water draw, which lists it; every other configuration lists
  // benzene and toluene.
  std::vector<std::string> base = qrorb::test::small_column_words();
  base.push_back("LIST=1,2");
  d.base = qrorb::test::word_config("walk", "COLUMN", "COL1", {"BENZENE", "TOLUENE", "WATER"}, base, {});
  d.base.start_state = true;
  d.base.generated = 0;
  d.base.fixed = {"REFLUX.FLOW"};
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const HeldRule r = column_walk_rule(qrorb::test::WordSet{hc.config.options.words()});
    hc.fixed = r.fixed;
    hc.no_held_solve = r.why_not;
  };
  // The property calls carry rounding of about 1e-12 of the enthalpies (some 2e4): at the
  // default step their noise reaches the tolerance.
  d.base.difference_step = 1e-5;
  d.base.rtol = 1e-5;
  d.base.atol = 1e-4;
  d.words = {
      word("FEEDS", {"2,0,100,205,15.9,0.5,0.5", "", "2,-1,100,190,15.9,0.5,0.5", "2,1,100,230,15.9,0.5,0.5",
                     "2,-1,60,190,16,0.5,0.5;3,1,40,230,16.4,0.4,0.6",
                     // One host feed a tray: the set-up threads the first and leaves a second without a
                     // place (further streams reach a tray as pumparound returns).
                     "!2,0,100,205,15.9,0.5,0.5;2,0,50,205,15.9,0.5,0.5", "!9,0,100,205,15.9,0.5,0.5",
                     "!2,5,100,205,15.9,0.5,0.5", "!2,0,100,205,15.9,0.5"}),
      word("ENTHREF", {"", "NO", "YES", "!MAYBE"}),
      word("FEEDDP", {"", "NO", "YES"}),
      word("DRAWXVAR", {"", "NO", "YES"}),
      word("FEEDSTART", {"", "NO", "YES"}),
      word("PHASE", {"", "0", "-2", "!1", "!-1", "!2", "!7"}),
      // Two trays at least, the two pressure points' (walked alone: every other word's streams lie
      // below tray 2).
      word("TRAYS",
           {"4", "5", "+TRAYS=2 HEATERS=2 PRESSURES=1,2 PROFILE=1,25,60,190,15,0.85,0.15;2,100,45,235,16.8,0.2,0.8",
            "!1", "!0", "!absent"}),
      // One host draw of each phase a tray.
      word("VDRAWS", {"", "3,5", "2,5;3,5", "!9,5", "!3,5;3,5"}),
      word("LDRAWS", {"", "1,20", "1,20;3,10", "!9,5", "!1,20;1,10"}),
      // Pumparounds drawing liquid or vapour, returning it as liquid, as vapour or to the condenser
      // (vapour drawn from the top tray itself, whose vapour the default specification holds).
      // Refused: off the trays, a draw phase neither vapour nor liquid, a return code neither the
      // trays', 1 nor -1.
      word("PUMPAROUNDS", {"", "4,-1,3,-1", "3,-1,2,-1", "3,1,2,-1", "3,1,1,-1", "1,1,1,-1", "3,1,2,1", "!9,-1,3,-1",
                           "!3,-1,9,-1", "!3,2,2,-1", "!3,-1,2,5"}),
      // Duty lists from the top down, each tray once: the walks step to an entry only past the one
      // before, so a duty out of order enters no row.
      word("COOLERS", {"1", "", "COOLERS=2 LDRAWS=3,10", "!9", "!2,1", "!1,1"}),
      word("HEATERS", {"4", "", "3,4", "!9", "!4,3", "!4,4"}),
      // Two points at least, from the top down, the first tray 1 (the top pressure is tray 1's).
      word("PRESSURES", {"1,4", "1,2,4", "!4,1", "!1", "!absent", "!2,4", "!1,1,4"}),
      // Signed tray lists, magnitudes ascending and on the column; list A reaches the last tray
      // only over a flashed or vapour feed there (EFFA=2 runs to tray 4, fed on tray 2 alone).
      word("EFFA", {"", "2,-4", "!5,-2", "!2"}),
      word("EFFB", {"", "2,-4", "3", "!3,2"}),
      word("EFFC", {"", "3,-4", "!4,-6"}),
      // Rows on the column's trays, each tray once.
      word("PROFILE", {"1,25,60,190,15,0.85,0.15;4,100,45,235,16.8,0.2,0.8", "1,25,60,190,15,0.85,0.15", "!1,25,60",
                       "!absent", "!1,25,60,190,15,0.85,0.15;9,100,45,235,16.8,0.2,0.8",
                       "!1,25,60,190,15,0.85,0.15;1,100,45,235,16.8,0.2,0.8"}),
      // Mole fractions follow the list's order: with toluene first, the profile gives its fractions
      // first (read benzene-first, the profile starts an inverted column, toluene-rich and cold
      // at the top, which Newton's method does not right).
      word("LIST", {"1,2", "LIST=2,1 PROFILE=1,25,60,190,15,0.15,0.85;4,100,45,235,16.8,0.8,0.2", "!1,1", "!1,9"}),
      // Codes 1, 2, 4 and 5 leave the fugacity rows' derivatives out of the pattern; codes outside
      // 0 to 5 are named Full while their range is DIST's.
      word("SPARSITY", {"", "3", "0", "-1", "!9", "!1", "!2", "!4", "!5"}),
      word("DIST", {"", "1,2", "1", "2", "1,1", "!0,2", "!1,9", "!2,1"}),
      // After FEEDS, PROFILE and LIST, whose words a free-water draw replaces. A free-water draw
      // lies on tray 1, one at most, and needs water in the list.
      word("WDRAWS", {"", water_draw("1"), "!" + water_draw("2"), "!" + water_draw("1,2"), "!1"}),
  };
  // No efficiency range over the free-water draw tray, whose layout takes none.
  std::vector<std::string> water_range;
  for (std::size_t at = 0, end = 0; at < water_draw("1").size(); at = end + 1) {
    end = std::min(water_draw("1").find(' ', at), water_draw("1").size());
    water_range.push_back(water_draw("1").substr(at, end - at));
  }
  water_range.push_back("EFFB=1,-3");
  d.refusals = {{water_range, "an efficiency range over the free-water draw tray"}};
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    // A feed flashed on entry takes the trays' code: 0 on trays of code -2 is none the column has
    // (a free-water draw brings its own flashed feed).
    const bool flashed_feed = std::any_of(w.words.begin(), w.words.end(), [](const std::string& word) {
      return word.rfind("FEEDS=", 0) == 0 && flashed(word.substr(6));
    });
    if (flashed_feed && w.has("PHASE=-2")) return "a feed of code 0 on trays of code -2";
    // The free water's water must distribute: outside the range its flash counts an error.
    const std::string code = w.value("SPARSITY"), dist = w.value("DIST");
    if (w.has("WDRAWS=1") && !code.empty() && code != "3" && (dist == "1,2" || dist == "1,1"))
      return "water, the free water's component, outside the distributing range";
    return "";
  };
  d.three_way = {"FEEDS", "ENTHREF", "FEEDDP", "SPARSITY", "DIST"};
  d.unwalked_variables = {
      {"*.EFF*", "a flashed feed's Murphree efficiency (FEEDn.FLASH.EFF), placed only with GEN_OPT word 6 (FLASH "
                 "EFFICIENCY) at 1, which no word of the column's instance sets (it has no configuration file, and "
                 "its general options stay 0); the efficiency ranges' own are EFFA1 ..."},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Column, column_domains);

namespace {

class ColumnWalkRule : public qrorb::test::HostFixture {};

TEST_F(ColumnWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(Column_domains(), "COL1", /*rule_optional=*/false);
}

}  // namespace
