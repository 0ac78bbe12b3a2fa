// The multistream exchanger's option words as data, walked two at a time (support/option_walk.h):
// a hot gas against a cold entry on a grid of three intervals. The per-stream words take one value
// for all streams or one each; a list of two goes with the own streams' two-row value of C.
#include <string>
#include <vector>

#include "exchangers/mheatx_profile_states.h"
#include "exchangers/mheatx_walk_rule.h"
#include "kit/instance.h"
#include "kit/stream_properties.h"
#include "support/instance_harness.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// The own streams' components as a configuration gives them (C, or the base's where its value of
// CLASS gives none), one text a stream; empty while the word is not chosen.
std::vector<std::string> mheatx_walk_streams(const qrorb::test::WordSet& w) {
  if (!w.absent("CLASS") && w.value("CLASS").empty() && w.value("C").empty()) return {};
  std::string c = w.value("C");
  if (c.empty()) c = "METHANE,ETHANE";
  std::vector<std::string> out;
  for (std::size_t at = 0;;) {
    const std::size_t end = c.find(';', at);
    out.push_back(c.substr(at, end - at));
    if (end == std::string::npos) return out;
    at = end + 1;
  }
}

// What the exchanger refuses by its rules: by name, a zone record of mode 0 under a grid with
// interior points, a per-stream word of two values with other than two own streams and a
// free-water place that is not WATER's in every stream; by every RES call, a flashed stream whose
// one substream is not MIXED.
std::string mheatx_refuses(const qrorb::test::WordSet& w) {
  const std::vector<std::string> streams = mheatx_walk_streams(w);
  // Mode 0 places the profiles' interior points at special points, which the streams do not have:
  // refused by name where the grid has interior points.
  if (w.has("ZONE=0,0,0,0,0") && w.number("GRID", 0) >= 2) return "a zone record of mode 0 under a grid";
  // A flash fills the MIXED substream's rows: a flashed stream whose one substream is another is
  // refused by every RES call where its flash block takes a state.
  if (w.has("CLASS=CISOLID"))
    for (const char* code : {"0", "-2", "3"})
      if (w.has(std::string("PHASE=") + code)) return "a flashed stream whose one substream is not MIXED";
  if (streams.empty()) return "";
  for (const char* name : {"PHASE", "NFW", "RESIST", "INPHASE"})
    if (w.value(name).find(',') != std::string::npos && streams.size() != 2)
      return std::string("a list of ") + name + " not one per stream";
  if (w.number("NFW", 0) > 0)
    for (const std::string& s : streams)
      if (s != "METHANE,ETHANE,WATER") return "a free-water place that is not WATER's";
  return "";
}

// The rule a host solves the exchanger by: each own stream's inlet and pressure drop, the entries'
// duties and profiles (no row of the exchanger determines them) and the leak fraction held; the
// outlets, the streams' profiles, the duty totals and the grid found. The held values are given
// with the inlets as a host gives them (exchangers/mheatx_walk_rule.h), and the rest started from
// the inlets.
void mheatx_set_up(qrorb::test::HarnessConfig& hc) {
  // Profiles in order at the generic states, so that the grids read every entry's points
  // (exchangers/mheatx_profile_states.h).
  hc.generic_values = qrorb::test::mheatx_profiles::generic_values(hc.config.options);
  const qrorb::test::mheatx_rule::Rule r = qrorb::test::mheatx_rule::rule_of(hc.config.options);
  hc.fixed = r.fixed;
  hc.held_start = r.held_start;
  hc.no_held_solve = r.why_not;
  hc.inlet_start = !r.fixed.empty();
}

FamilyDomains mheatx_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "MHEATX", "X1", {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "WATER"},
                                    {"C=METHANE,ETHANE", "ENTRIES=-1", "GRID=3", "TOL=0.1"}, {});
  d.base.rtol = 1e-5;
  d.base.atol = 1e-4;             // the rows in Btu/h reach 1e6: their differences carry about 1e-5 of round-off
  d.base.difference_step = 1e-4;  // rows near 1e6: smaller steps leave round-off above the nonzero threshold
  d.words = {
      // The own streams' components and their substream's name: one word's values (the base's
      // components stay where a value gives none).
      word("CLASS", {"", "C=METHANE", "C=METHANE,ETHANE;PROPANE,NBUTANE", "C=METHANE,ETHANE,WATER", "CLASS=MIXED",
                     "CLASS=CISOLID", "!C=METHANE,METHANE", "!C=NOSUCH", "!CLASS=MIXED,CISOLID",
                     "!CLASS=ABCDEFGHIJ"}),
      word("CODE", {"", "1", "-1", "!0", "!2"}),
      // -4 and -3 (one phase without equilibrium, no flash) are no phase the side's property calls
      // take for its MIXED substream.
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "1,-1", "!-4", "!-3", "!2", "!4", "!7", "!1,7"}),
      word("INPHASE", {"", "0", "1", "2", "!3", "!1,3"}),
      word("NFW", {"", "0", "3", "!1", "!9", "!-1"}),
      word("RESIST", {"", "0", "1", "0,1", "!2"}),
      // An entry of another code would be on neither side: in no duty balance, yet on the cold grid.
      word("ENTRIES", {"", "-1", "1", "1,-1", "-1,-1", "!2", "!0", "!1,2"}),
      word("HOTSINGLE", {"", "0", "1", "!2"}),
      word("COLDSINGLE", {"", "0", "1", "!2"}),
      // 100 intervals, the most the instance takes, walked alone: its differences cost seconds.
      word("GRID", {"", "0", "1", "3", "+100", "!-1", "!101"}),
      // Any code but 1 is cocurrent, in the grid's rows and the streams' zone rows alike.
      word("FLOW", {"", "1", "2", "0", "3"}),
      // The smoothing enters the smooth minima and maxima squared: its sign is not read.
      word("SMOOTH", {"", "0", "0.01", "-1"}),
      // The tolerance is also the total of a profile's monotone steps: below 0 the steps may fall.
      word("TOL", {"", "0", "0.5", "!-1"}),
      // Any mode but 0 places the points at equal duty steps; special points would read the other
      // side's profile, which this exchanger does not lay out.
      word("ZONE", {"", "1,0,0,0,0", "0,0,0,0,0", "2,0,0,0,0", "!1,1,2,1,2", "!1,0,0,2,0", "!1,0,0"}),
  };
  d.set_up = mheatx_set_up;
  d.refused_if = mheatx_refuses;
  d.refusals = {
      {{"C=METHANE", "PHASE=1,-1"}, "a list of PHASE not one per stream"},
      {{"CLASS absent", "NFW=3"}, "a free-water place that is not WATER's"},
      {{"ZONE=0,0,0,0,0", "GRID=3"}, "a zone record of mode 0 under a grid"},
      {{"CLASS=CISOLID", "PHASE=0"}, "a flashed stream whose one substream is not MIXED"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(MultistreamExchanger, mheatx_domains);

namespace {

class MheatxWalkRule : public qrorb::test::HostFixture {};

// Every configuration the walk takes is held square by the rule or names why it is not solved.
TEST_F(MheatxWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(MultistreamExchanger_domains(), "X1", /*rule_optional=*/false);
}

// The cold propane and n-butane stream coded liquid, entering as a vapour, beside methane and
// ethane: the own streams' duty at their common outlet temperature jumps across the 600 Btu/h the
// held entries leave them where the liquid root ends (190 to 192 F), which the rule states as why
// the configuration is not solved. A property system that carried the liquid root on would give
// the rows a root again.
TEST_F(MheatxWalkRule, ColdLiquidCodedStreamDutyJumpsAcrossTheHeldDuty) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "jump", "MHEATX", "X1", {"METHANE", "ETHANE", "PROPANE", "NBUTANE"}, {},
      {"C=METHANE,ETHANE;PROPANE,NBUTANE", "CODE=-1", "PHASE=1,-1", "INPHASE=1", "ENTRIES=1,-1", "GRID=3"});
  const qrorb::test::mheatx_rule::Rule r = qrorb::test::mheatx_rule::rule_of(hc.config.options);
  EXPECT_NE(r.why_not.find("inside that jump"), std::string::npos) << r.why_not;
  hc.held_start = r.held_start, hc.inlet_start = true;
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<double>& x = c.states.front().x;
  // Each own stream's enthalpy change from its inlet (100 F, vapour) to t at its outlet code.
  auto taken_up = [&](double t) {
    double sum = 0.0;
    for (const qrorb::kit::Stream& st : c.instance->streams()) {
      if (!st.inlet) continue;
      const std::string side = st.name.substr(0, st.name.rfind('.'));
      const std::vector<qrorb::kit::Int>* topt = c.instance->side_thermo_options(side);
      EXPECT_NE(topt, nullptr) << side;
      if (topt == nullptr) return 0.0;
      std::vector<double> z;
      for (std::size_t i = 0; i < st.ids.size(); ++i) z.push_back(x[static_cast<std::size_t>(st.comp - 1) + i]);
      const double flow = x[static_cast<std::size_t>(st.flow - 1)], p = x[static_cast<std::size_t>(st.pres - 1)];
      const qrorb::kit::Int out_code = side == "S2" ? -1 : 1;
      qrorb::kit::Int err = 0;
      const double h_in = qrorb::kit::phase_properties(*topt, 1, st.ids, z, x[static_cast<std::size_t>(st.temp - 1)], p, err).first;
      const double h_out = qrorb::kit::phase_properties(*topt, out_code, st.ids, z, t, p, err).first;
      EXPECT_EQ(err, 0) << side << " at " << t;
      sum += flow * (h_out - h_in);
    }
    return sum;
  };
  const double held = qrorb::test::mheatx_rule::kOwnDutyPerFlow * 2.0;
  EXPECT_LT(taken_up(190.0), held - 1000.0);
  EXPECT_GT(taken_up(192.0), held + 1000.0);
  // Away from the jump each side stays on its own side of the held duty.
  EXPECT_LT(taken_up(100.0), held);
  EXPECT_GT(taken_up(300.0), held);
}

}  // namespace
