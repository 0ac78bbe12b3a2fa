// The multistream exchanger's option words as data, walked two at a time (support/option_walk.h):
// a hot gas against a cold entry on a grid of three intervals. The per-stream words take one value
// for all streams or one each; a list of two goes with the own streams' two-row value of C.
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exchangers/mheatx_profile_states.h"
#include "exchangers/mheatx_walk_rule.h"
#include "kit/flowsheet.h"
#include "kit/instance.h"
#include "kit/stream_properties.h"
#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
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

// A cold stream of methane, ethane and water 0.43 flashed without free water, given at 100 F and
// 100 psia as one phase (a vapour holding all its water, or a liquid) where its flash finds a vapour
// beside a water-rich liquid, in the layouts the walk takes it alone, at the base's temperature
// tolerance, without one (its default, 0) and at 0.
const std::string kOffFlash = "C=METHANE,ETHANE,WATER CODE=-1 PHASE=0 NFW=0";
const std::vector<std::string> kOffFlashLayouts = {
    "INPHASE=1 ENTRIES=1 GRID=3",
    "INPHASE=2 ENTRIES=1 GRID=3",
    "INPHASE=1 ENTRIES=1 GRID=1",
    "INPHASE=2 ENTRIES=1,-1 GRID=3 ZONE=2,0,0,0,0",
    "INPHASE=1 ENTRIES=1,-1 GRID=3 ZONE=2,0,0,0,0",
};
const std::vector<std::string> kOffFlashTolerances = {"TOL=0.1", "TOL absent", "TOL=0"};

// The walk's INPHASE values: the fill phases, and the off-flash stream alone in each layout at each
// tolerance.
std::vector<std::string> inphase_values() {
  std::vector<std::string> v = {"", "0", "1", "2", "!3", "!1,3"};
  for (const std::string& tol : kOffFlashTolerances)
    for (const std::string& layout : kOffFlashLayouts) v.push_back("+" + layout + " " + kOffFlash + " " + tol);
  return v;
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
      // A cold stream of methane, ethane and water flashed without free water, given as one phase
      // its flash does not find at the inlet (its outlet started off the inlet's temperature).
      word("INPHASE", inphase_values()),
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
  d.unwalked_variables = {
      {"*.SPECIAL*", "a side's special points: the instance refuses them (ZONE's special-point counts other than 0), "
                     "its streams' profiles running at equal duty steps"},
      {"*.TOTAL.*", "a side's totals over its substreams: the exchanger's own streams carry one substream (CLASS "
                    "names it), whose outlet's mass and molar flows hold those totals under the outlet's labels "
                    "(S1.OUT.MASS, S1.OUT.FLOW)"},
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

// The cold propane and n-butane stream coded liquid and filled as a vapour, or coded vapour and
// filled as a liquid, beside methane and ethane, in the configurations the walks excuse by it: their
// layouts give the stream propane 0.62 (a grid of three intervals) or 0.34 (no grid); coded liquid
// and given in no single phase, held at propane 0.62 and filled from its flash (two phases), on
// layouts that would give it 0.59 and 0.33; and a cold stream of methane, ethane and water coded
// vapour and filled as a liquid with no hot entry, so no duty. Walked up in temperature, the own streams' duty at
// their common outlet temperature less the duty the held entries leave them changes sign once,
// where the outlet code's call switches from a liquid root to a gas-like one (its molar volume
// jumps): the rows have no root, as the rule states.
TEST_F(MheatxWalkRule, ColdStreamDutyJumpsAcrossTheHeldDuty) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> components;
    double from;  // the scan's lowest temperature (F)
  };
  const std::vector<std::string> alkanes{"METHANE", "ETHANE", "PROPANE", "NBUTANE"};
  const std::string two = "C=METHANE,ETHANE;PROPANE,NBUTANE";
  const std::vector<Case> cases = {
      {{two, "PHASE=1,-1", "INPHASE=1", "NFW=0", "ENTRIES=1,-1", "COLDSINGLE=0", "GRID=3", "SMOOTH=0", "TOL=0",
        "ZONE=2,0,0,0,0"},
       alkanes, -100.0},
      // Given in no single phase: held at propane 0.62, two phases at its inlet, without a hot entry
      // (no duty) and beside one on a layout that would place it at propane 0.33 (a liquid there).
      {{two, "PHASE=1,-1", "INPHASE=0", "RESIST=1", "HOTSINGLE=1", "COLDSINGLE=1", "FLOW=1", "SMOOTH=-1",
        "ZONE=2,0,0,0,0"},
       alkanes, -100.0},
      {{two, "PHASE=-1", "INPHASE=0", "RESIST=1", "ENTRIES=1", "GRID=3", "TOL=0.1"}, alkanes, -100.0},
      {{two, "PHASE=1,-1", "INPHASE=1", "RESIST=0", "ENTRIES=1,-1", "HOTSINGLE=1", "COLDSINGLE=1", "SMOOTH=0.01",
        "ZONE=0,0,0,0,0"},
       alkanes, -100.0},
      {{two, "INPHASE=2", "ENTRIES=1", "HOTSINGLE=1", "COLDSINGLE=1", "FLOW=3", "TOL=0.5", "ZONE=1,0,0,0,0"},
       alkanes, -100.0},
      {{two, "PHASE=1", "INPHASE=2", "ENTRIES=1,-1", "GRID=3"}, alkanes, -100.0},
      // The long walk's: the stream's liquid-like root ends near -165 F.
      {{"C=METHANE,ETHANE,WATER", "PHASE=1", "INPHASE=2", "NFW=3", "ENTRIES=-1,-1"},
       {"METHANE", "ETHANE", "WATER"}, -450.0},
  };
  for (const Case& k : cases) {
    std::vector<std::string> all{"CODE=-1"};
    all.insert(all.end(), k.words.begin(), k.words.end());
    std::string label;
    for (const std::string& w : k.words) label += w + " ";
    SCOPED_TRACE(label);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config("jump", "MHEATX", "X1", k.components, {}, all);
    const qrorb::test::mheatx_rule::Rule r = qrorb::test::mheatx_rule::rule_of(hc.config.options);
    EXPECT_NE(r.why_not.find("outlet temperature meets it"), std::string::npos) << r.why_not;
    hc.held_start = r.held_start, hc.inlet_start = true;
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    const std::vector<double>& x = c.states.front().x;
    const std::vector<std::string> labels = c.instance->labels();
    auto value = [&](const std::string& label) {
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label) return x[i];
      return 0.0;
    };
    // The own streams' duty the held entries leave: the hot entries' with the leak, less what the
    // cold entries take up (their duties negative).
    double held = 0.0;
    for (int j = 1; j <= 2; ++j) {
      const double d = value("ENTRY" + std::to_string(j) + ".DUTY");
      held += d > 0.0 ? d * (1.0 + value("LEAK_FRACTION")) : d;
    }
    struct Own {
      const std::vector<qrorb::kit::Int>* topt = nullptr;
      std::vector<qrorb::kit::Int> ids;
      std::vector<double> z;
      double flow = 0.0, h_in = 0.0, p_out = 0.0;
      qrorb::kit::Int out_code = 1;
    };
    std::vector<Own> own;
    auto at = [&](qrorb::kit::Int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
    for (const qrorb::kit::Stream& in : c.instance->streams()) {
      if (!in.inlet) continue;
      const std::string side = in.name.substr(0, in.name.rfind('.'));
      Own o;
      o.topt = c.instance->side_thermo_options(side);
      ASSERT_NE(o.topt, nullptr) << side;
      o.ids = in.ids, o.flow = at(in.flow), o.h_in = at(in.enth);
      for (std::size_t i = 0; i < in.ids.size(); ++i) o.z.push_back(at(in.comp + static_cast<qrorb::kit::Int>(i)));
      // The outlet at the inlet's pressure less the held drop, as the stream's pressure row has it.
      o.p_out = at(in.pres) - value(side + ".DP");
      for (const qrorb::kit::Stream& out : c.instance->streams())
        if (!out.inlet && out.name == side + ".OUT") o.out_code = out.phase_code();
      own.push_back(o);
    }
    ASSERT_FALSE(own.empty());
    // The duty taken up less the held one at t, and whether the last own stream's (the propane and
    // n-butane one where there are two) outlet call takes a liquid root there.
    auto excess = [&](double t) {
      double sum = -held;
      for (const Own& o : own) {
        qrorb::kit::Int err = 0;
        sum += o.flow * (qrorb::kit::phase_properties(*o.topt, o.out_code, o.ids, o.z, t, o.p_out, err).first - o.h_in);
        EXPECT_EQ(err, 0) << t;
      }
      return sum;
    };
    auto liquid_root = [&](double t) {
      qrorb::kit::Int err = 0;
      const Own& o = own.back();
      return qrorb::kit::phase_properties(*o.topt, o.out_code, o.ids, o.z, t, o.p_out, err).second < 10.0;
    };
    int sign_changes = 0;
    double below = 0.0, above = 0.0;
    for (double t = k.from, f = excess(t); t < 400.0; t += 0.5) {
      const double next = excess(t + 0.5);
      if ((f > 0.0) != (next > 0.0)) {
        ++sign_changes;
        // The step holds the end of the liquid root: halved down to where the calls switch roots,
        // each side's excess keeps its sign up to the switch.
        ASSERT_TRUE(liquid_root(t)) << t;
        ASSERT_FALSE(liquid_root(t + 0.5)) << t + 0.5;
        double lo = t, hi = t + 0.5;
        while (hi - lo > 1e-6) (liquid_root(0.5 * (lo + hi)) ? lo : hi) = 0.5 * (lo + hi);
        below = excess(lo), above = excess(hi);
      }
      f = next;
    }
    EXPECT_EQ(sign_changes, 1);
    EXPECT_LT(below, -1000.0);
    EXPECT_GT(above, 1000.0);
  }
}

}  // namespace

namespace {

// Held solves from the exchanger's own start, beside where that start places the outlet.
//
// A cold stream of methane, ethane and water 0.43 given as a vapour at 100 F and 100 psia beside
// free water at the three-phase code: the flash with free water finds its vapour and the free
// water the block sets apart, so the inlets' start leaves the outlet at the inlet for the
// instance's own start, which places it where the duty (300 Btu/h) takes the inlet's enthalpy
// (near 266 F, with some free water). Judged by the flash without free water the inlet was off its
// flash: the outlet started at the inlet's enthalpy alone (262 F), where the block's flash with
// free water failed, so the block, the duty and the profile kept generic values and the solve was
// singular after 2 iterations.
//
// The same stream flashed without free water and given as one phase (kOffFlash): the inlets'
// start moves the flashed outlet to where its flash holds the inlet's enthalpy (262 F for the
// vapour, 153 F for the liquid), off the inlet's temperature. The exchanger's own start must
// still take that outlet as one a start from the inlets leaves: standing aside, it left the duty
// totals, the stream's duty and the grid at generic values, and the held solve met a singular
// Jacobian at its first step.
//
// Given as a vapour, the duty takes it to 263.4 F (solved), a little below its dew point, where
// the enthalpy flash the start searches with first stops unconverged; the isothermal flash's
// enthalpy, searched out from the inlet, finds 263.9 F. From a little below the dew point up to
// 318 F (the flash's vapour above 0.95) a block starts split half and half, some 27,000 Btu/lbmol
// below the flash's enthalpy, so the searches for where the outlet's and the points' blocks hold
// their enthalpies, stepping out from a guess, closed on where that ends (318 F) and were dropped. The start then laid the outlet halfway to the hot entry (195 F) and
// the profile evenly in temperature; the steps carried the profile's points past one another
// (262.9, 260.8 and 259.1 F), and without a temperature tolerance the monotone copy of a falling
// profile is flat: the cold grid's third point, past its end, read no slope and the Jacobian was
// singular after 3 steps (1 beside a cold entry). Started where the duty and the blocks hold the
// stream, its profile rises and it solves at every tolerance.
TEST_F(MheatxWalkRule, HeldSolvesFromTheExchangersStart) {
  struct Case {
    std::string words;
    double outlet_low, outlet_high;  // where the start places the outlet (F)
    bool free_water = false;         // a start with some of the stream free (at most a fifth)
  };
  std::vector<Case> cases = {
      {"C=METHANE,ETHANE,WATER CODE=-1 PHASE=3 INPHASE=1 NFW=3 RESIST=0 ENTRIES=1,-1 HOTSINGLE=0 GRID=1 SMOOTH=0.01 "
       "TOL=0.5",
       264.0, 270.0, true},
  };
  // The vapour where the duty takes it, the liquid off its inlet by more than 10 F.
  for (const std::string& tol : kOffFlashTolerances)
    for (const std::string& layout : kOffFlashLayouts) {
      const bool vapour = layout.rfind("INPHASE=1", 0) == 0;
      cases.push_back({kOffFlash + " " + layout + (tol == "TOL absent" ? "" : " " + tol), vapour ? 263.0 : 110.0,
                       vapour ? 265.0 : 400.0});
    }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words);
    std::vector<std::string> words;
    std::istringstream in(k.words);
    for (std::string w; in >> w;) words.push_back(w);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config("held solve", "MHEATX", "X1",
                                                             {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "WATER"}, {},
                                                             words);
    mheatx_set_up(hc);
    ASSERT_TRUE(hc.no_held_solve.empty()) << hc.no_held_solve;
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    qrorb::test::LabelledState s(*c.instance);
    s.x = c.states.front().x;
    // The duty the held entries leave the stream, with the leak; the outlet off its inlet, where
    // the duty takes the inlet's enthalpy.
    EXPECT_NEAR(s["S1.DUTY"], 300.0, 1e-9);
    EXPECT_NEAR(s["S1.OUT.H"], s["S1.IN.H"] + 300.0, 0.1);  // the search for the temperature stops within 0.1
    EXPECT_GT(std::fabs(s["S1.OUT.T"] - s["S1.IN.T"]), 10.0);
    EXPECT_GT(s["S1.OUT.T"], k.outlet_low);
    EXPECT_LT(s["S1.OUT.T"], k.outlet_high);
    if (k.free_water) {
      EXPECT_GT(s["S1.FLASH.WFRAC"], 0.0);
      EXPECT_LT(s["S1.FLASH.WFRAC"], 0.2);
    }
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& m = sheet.add(std::move(c.instance));
    m.x = s.x;
    const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, m, hc.fixed);
    EXPECT_TRUE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

}  // namespace
