// The compressor solved by the host's Newton method against results worked out independently
// of the model: the isentropic outlet temperature from the test's own search for the outlet-
// pressure temperature of the inlet's entropy, and the efficiency as the ratio of the enthalpy
// rises; for methane from 1 to 3 bar the polytropic and isentropic heads of the ideal gas's
// closed forms with the property system's heat-capacity ratio; and the path sections approaching
// the entropy-based method's polytropic head as their number grows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kBarPa = 1e5;  // Pa

class ComprSolved : public HostFixture {
 protected:
  void start(const std::vector<std::string>& components) {
    start_harness_host(components);
    components_ = static_cast<qr_int>(components.size());
  }

  // Solves the instance of the words from its start values with the inlet, the pressure rise and
  // both efficiencies held; returns every variable by label. The solve must converge, or where
  // `result` is given, it takes the solver's result.
  std::map<std::string, double> solve(const std::vector<std::string>& words, host::NewtonResult* result = nullptr) {
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(kit::make({"COMPR", "C1", "", kit::Options::parse(words)}, errors));
    EXPECT_EQ(errors, 0);
    topt_ = *m.instance->thermo_options();
    auto stacked = sheet.stack({&m});
    std::vector<double> x = stacked.x;
    for (std::size_t v = 0; v < m.labels.size(); ++v) {
      const std::string& l = m.labels[v];
      stacked.system.fixed[v] = l.rfind("IN1.", 0) == 0 || l == "DP" || l == "EFF" || l == "MECH_EFF";
    }
    const host::NewtonResult r = host::solve_newton(stacked.system, x);
    if (result != nullptr)
      *result = r;
    else
      EXPECT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    std::map<std::string, double> out;
    for (std::size_t v = 0; v < m.labels.size(); ++v) out[m.labels[v]] = x[v];
    return out;
  }

  // The instance's start values of the words, by label.
  std::map<std::string, double> started(const std::vector<std::string>& words) {
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(kit::make({"COMPR", "C1", "", kit::Options::parse(words)}, errors));
    EXPECT_EQ(errors, 0);
    std::map<std::string, double> out;
    for (std::size_t v = 0; v < m.labels.size(); ++v) out[m.labels[v]] = m.x[v];
    return out;
  }

  // Solves the base words with a case's own and expects the split named left inside the phases.
  std::map<std::string, double> solved_split(std::vector<std::string> words, const std::vector<std::string>& own,
                                             const std::string& split) {
    words.insert(words.end(), own.begin(), own.end());
    SCOPED_TRACE(::testing::PrintToString(own));
    auto s = solve(words);
    EXPECT_GT(s[split], 0.01);
    EXPECT_LT(s[split], 0.99);
    return s;
  }

  // The record of one phase (code 1 the vapour, -1 the liquid) at (t, p) for the fractions z, in
  // the instance's units.
  std::vector<double> phase_record(qr_int phase, const std::vector<double>& z, double t, double p) {
    std::vector<qr_int> opt = topt_;
    opt[THERMO_OPT_LEVEL - 1] = 3;
    opt[THERMO_OPT_HEAT_CAP - 1] = 1;
    std::vector<qr_int> ids(z.size());
    for (std::size_t i = 0; i < z.size(); ++i) ids[i] = static_cast<qr_int>(i) + 1;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), w(4 * z.size() + 256);
    const qr_int n = static_cast<qr_int>(z.size());
    qr_int err = 0;
    KAV_THERMO(opt.data(), &phase, &n, ids.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), w.data(),
               w.data() + z.size(), w.data() + 2 * z.size(), w.data() + 3 * z.size(), &err);
    EXPECT_EQ(err, 0);
    return phase == 1 ? r2 : r1;
  }
  std::vector<double> vapour(const std::vector<double>& z, double t, double p) { return phase_record(1, z, t, p); }

  // The temperature at p with entropy s, by bisection between lo and hi.
  double isentropic_temperature(const std::vector<double>& z, double s, double p, double lo, double hi) {
    for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
      const double mid = 0.5 * (lo + hi);
      (vapour(z, mid, p)[4] < s ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }

  qr_int components_ = 0;
  std::vector<qr_int> topt_;
};

TEST_F(ComprSolved, IsentropicOutletTemperatureAndEfficiency) {
  start({"METHANE", "ETHANE", "PROPANE"});
  const std::vector<double> z = {0.9, 0.07, 0.03};
  auto x = solve(
      {"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "METHOD=4", "START=300,2e6,420,6e6"});
  const double t1 = x["IN.T"], p1 = x["IN.P"], p2 = x["OUT.P"];
  EXPECT_NEAR(p2, 60 * kBarPa, 1e-6 * p2);
  const std::vector<double> in = vapour(z, t1, p1);
  const double ts = isentropic_temperature(z, in[4], p2, t1, 600.0);
  EXPECT_NEAR(x["ISEN.T"], ts, 1e-6 * ts);
  const double dhs = vapour(z, ts, p2)[2] - in[2], dh = vapour(z, x["OUT.T"], p2)[2] - in[2];
  EXPECT_NEAR(x["EFF"], dhs / dh, 1e-6);
  EXPECT_NEAR(x["EFF"], 0.75, 1e-12);
}

// Methane from 1 to 3 bar, near the ideal gas: head = Z R T1 / MW (r^m - 1) / m with
// m = (k - 1) / (k eta) (polytropic, method 2 with k at the inlet) or m = (k - 1) / k (isentropic
// head of method 7, with k the mean of the path's ends); R = 8314.33 J/(kmol K).
TEST_F(ComprSolved, MethaneHeadsAgainstTheIdealGasClosedForms) {
  start({"METHANE"});
  const std::vector<double> z = {1.0};
  const std::vector<std::string> common = {"COMPONENTS=METHANE", "START=300,1e5,400,3e5"};
  auto words = [&](const std::string& method) {
    std::vector<std::string> w = common;
    w.push_back("METHOD=" + method);
    return w;
  };
  const double mw = 16.043;
  auto poly = solve(words("2"));
  const double t1 = poly["IN.T"], p1 = poly["IN.P"];
  const std::vector<double> in = vapour(z, t1, p1);
  const double zt = in[0] * 8314.33 * t1, k1 = in[8];
  const double mp = (k1 - 1.0) / (k1 * 0.75);
  const double closed_poly = zt / poly["MW"] / mp * (std::pow(3.0, mp) - 1.0);
  EXPECT_NEAR(poly["MW"], mw, 0.01);
  EXPECT_NEAR(poly["HEAD"], closed_poly, 0.005 * closed_poly);

  auto isen = solve(words("7"));
  const double ts = isen["ISEN.T"], k = 0.5 * (k1 + vapour(z, ts, 3 * kBarPa)[8]);
  const double ms = (k - 1.0) / k;
  const double closed_isen = zt / isen["MW"] / ms * (std::pow(3.0, ms) - 1.0);
  EXPECT_NEAR(isen["HEAD"], closed_isen, 0.005 * closed_isen);
  // method 7's head per mole is the isentropic enthalpy rise
  EXPECT_NEAR(isen["HEAD_MOLE"], isen["ISEN.H"] - isen["IN.H"], 1e-6 * std::fabs(isen["HEAD_MOLE"]));
}

// The path sections' head approaches the entropy-based method 5's polytropic head as the sections
// grow; each solve starts from the instance's own start values, the inlet held as they give it.
TEST_F(ComprSolved, PathSectionsApproachTheEntropyMethodsHead) {
  start({"METHANE", "ETHANE", "PROPANE"});
  const std::vector<std::string> common = {"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03",
                                           "START=300,2e6,420,6e6"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), common.begin(), common.end());
    auto x = solve(more);
    EXPECT_EQ(x["IN1.FLOW"], 1.0);
    EXPECT_EQ(x["IN1.T"], 300.0);
    EXPECT_EQ(x["IN1.P"], 2e6);
    return x;
  };
  const double want = with({"METHOD=5"})["HEAD"];
  std::vector<double> gaps;
  for (const char* n : {"1", "2", "8"})
    gaps.push_back(std::fabs(with({"METHOD=9", std::string("NPOINT=") + n})["HEAD"] - want) / want);
  EXPECT_LT(gaps[1], gaps[0]);
  EXPECT_LT(gaps[2], gaps[1]);
  EXPECT_LT(gaps[2], 0.005);
}

// Flashed streams solved where their state splits them: an expander let down from 6 MPa into
// two phases at 2 MPa (its outlet's and its isentropic outlet's flash blocks), the same from a
// start where both are vapour, and a mixed inlet fed where it boils. Each block's split lies
// inside its phases at the solution, and the outlet is colder than the inlet by the expansion.
TEST_F(ComprSolved, FlashedStreamsSolvedWhereTheySplit) {
  start({"METHANE", "ETHANE", "PROPANE"});
  const std::vector<std::string> base = {"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1"};
  struct Case {
    std::vector<std::string> words;
    std::string split;  // the split the solve must leave inside (0, 1)
  };
  for (const Case& c : std::vector<Case>{
           {{"METHOD=4", "PHASE=0", "MODE=1", "START=320,6e6,260,2e6"}, "OUT.FLASH.VFRAC"},
           {{"METHOD=2", "PHASE=0", "MODE=1", "START=320,6e6,260,2e6"}, "OUT.FLASH.VFRAC"},
           {{"METHOD=4", "MIXPHASE=0", "START=260,2e6,330,6e6"}, "BLOCK.10"},
           // Started where both flashed outlets are one phase (vapour), solved where part of the
           // propane condenses.
           {{"FRACTIONS=0.7,0.15,0.15", "METHOD=4", "PHASE=0", "MODE=1", "START=300,6e6,240,1e6"},
            "OUT.FLASH.VFRAC"}}) {
    auto s = solved_split(base, c.words, c.split);
    if (c.split == "OUT.FLASH.VFRAC") {
      EXPECT_LT(s["OUT.T"], s["IN.T"]) << ::testing::PrintToString(c.words);
    }
  }
}

// An expander of one component with a flashed outlet: its one equilibrium row fixes the
// temperature where the outlet splits, so the ideal outlet's split is fixed by the entropy row
// alone (its phases' entropies must differ at the start), and a split the first step takes past
// 0 or 1 (the outlet one phase) is held by the summation row that takes its excursion. Propane
// from 300 K and 60 bar leaves 10 bar as a liquid, both outlets below the bubble point; from 400 K
// as a vapour whose ideal outlet condenses in part; steam from 700 K and 40 bar leaves 2 bar
// superheated, its ideal outlet wet. Each outlet's enthalpy is its phase's own at the temperature
// solved, and the ideal outlet's entropy the inlet's.
TEST_F(ComprSolved, OneComponentExpanderOutletsSolvePastTheirPhaseBoundary) {
  struct Case {
    std::string component;
    std::string start;
    qr_int out_phase;  // the outlet's one phase: 1 vapour, -1 liquid
    bool ideal_splits;  // the ideal outlet inside the phases, else in the outlet's phase
  };
  for (const Case& c : std::vector<Case>{{"PROPANE", "START=300,6e6,299,1e6", -1, false},
                                         {"PROPANE", "START=400,6e6,320,1e6", 1, true},
                                         {"WATER", "START=700,4e6,450,2e5", 1, true}}) {
    SCOPED_TRACE(c.component + " " + c.start);
    start({c.component});
    auto s = solve({"COMPONENTS=" + c.component, "FRACTIONS=1", "METHOD=4", "MIX=1", "MODE=1", "PHASE=0", c.start});
    const double split = s["OUT.FLASH.VFRAC"], ideal = s["ISEN.FLASH.VFRAC"];
    EXPECT_TRUE(c.out_phase == 1 ? split > 1.0 : split < 0.0) << split;
    EXPECT_LT(s["OUT.T"], s["IN.T"]);
    EXPECT_NEAR(s["OUT.H"], phase_record(c.out_phase, {1.0}, s["OUT.T"], s["OUT.P"])[2], 1e-9 * std::fabs(s["OUT.H"]));
    const double sv = vapour({1.0}, s["ISEN.T"], s["OUT.P"])[4], sl = phase_record(-1, {1.0}, s["ISEN.T"], s["OUT.P"])[4];
    if (c.ideal_splits) {
      ASSERT_GT(ideal, 0.0);
      ASSERT_LT(ideal, 1.0);
      EXPECT_NEAR(ideal * sv + (1.0 - ideal) * sl, s["S_IN"], 1e-9 * std::fabs(s["S_IN"]));
    } else {
      EXPECT_LT(ideal, 0.0);
      EXPECT_NEAR(sl, s["S_IN"], 1e-9 * std::fabs(s["S_IN"]));
    }
  }
}

// Propane let down from 420 K and 60 bar to 20 bar leaves near 364 K, its ideal outlet near
// 358 K, where propane has the vapour's root alone (its liquid root vanishes near 350 K at 20 bar):
// both slots of each flashed outlet take that root, so any split meets the rows and none fixes it
// (one rank short for each block). The outlet given its one phase solves at that temperature.
TEST_F(ComprSolved, OneComponentOutletOnOneRootHasNoSplitItsRowsFix) {
  start({"PROPANE"});
  const std::vector<std::string> words = {"COMPONENTS=PROPANE", "FRACTIONS=1", "METHOD=4", "MIX=1", "MODE=1"};
  auto with = [&](const std::string& phase) {
    std::vector<std::string> w = words;
    w.push_back(phase);
    return w;
  };
  host::NewtonResult r;
  solve(with("PHASE=0"), &r);
  EXPECT_EQ(r.outcome, host::NewtonOutcome::singular);
  EXPECT_NE(r.message.find("rank 63 of 65"), std::string::npos) << r.message;
  const std::string free = r.message.substr(r.message.find("no row fixes them"));
  EXPECT_NE(free.find("C1.OUT.FLASH.VFRAC"), std::string::npos) << r.message;
  EXPECT_NE(free.find("C1.ISEN.FLASH.VFRAC"), std::string::npos) << r.message;
  auto s = solve(with("PHASE=1"));
  EXPECT_NEAR(s["OUT.P"], 20 * kBarPa, 1e-6 * s["OUT.P"]);
  // Above the temperature where the liquid's root vanishes: the liquid's call gives the vapour's.
  for (const char* t : {"OUT.T", "ISEN.T"}) {
    const auto l = phase_record(-1, {1.0}, s[t], s["OUT.P"]), v = vapour({1.0}, s[t], s["OUT.P"]);
    EXPECT_NEAR(l[1], v[1], 1e-9 * v[1]) << t << " " << s[t];
  }
}

// Water in a mixed inlet at 300 K and 2 MPa (the walk's inlet state) is mostly liquid: its flash
// block splits there, and the held solve from the start leaves the split inside the phases, the
// mixed inlet at the inlets' temperature, for every method family: the polytropic (its
// heat-capacity ratio over the phases, real or ideal), the isentropic, the entropy-based and the
// path sections. An expander let down to that state splits its outlet the same way, by the
// isentropic and the entropy-based methods (whose exponents then lie on their rows' straight
// continuations below a ratio of 1).
TEST_F(ComprSolved, WaterSplitsAtTheWalksInletState) {
  start({"METHANE", "ETHANE", "PROPANE", "WATER"});
  const std::vector<std::string> base = {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1"};
  struct Case {
    std::vector<std::string> words;
    std::string split;
  };
  for (const Case& c : std::vector<Case>{{{"METHOD=4", "MIXPHASE=0"}, "BLOCK.11"},
                                         {{"METHOD=5", "MIXPHASE=0"}, "BLOCK.11"},
                                         {{"METHOD=2", "MIXPHASE=0"}, "BLOCK.11"},
                                         {{"METHOD=8", "MIXPHASE=-2"}, "BLOCK.11"},
                                         {{"METHOD=6", "KOPT=-2", "MIXPHASE=3"}, "BLOCK.11"},
                                         {{"METHOD=7", "MIXPHASE=0"}, "BLOCK.11"},
                                         {{"METHOD=9", "MIXPHASE=-2"}, "BLOCK.11"},
                                         {{"METHOD=10", "MIXPHASE=3"}, "BLOCK.11"},
                                         {{"METHOD=9", "MIXPHASE=0", "PHASE=-1", "NPOINT=8"}, "BLOCK.11"},
                                         {{"METHOD=4", "PHASE=0", "MODE=1"}, "OUT.FLASH.VFRAC"},
                                         {{"METHOD=7", "PHASE=0", "MODE=1"}, "OUT.FLASH.VFRAC"},
                                         {{"METHOD=5", "PHASE=-2", "MODE=1"}, "OUT.FLASH.VFRAC"},
                                         {{"METHOD=7", "PHASE=3", "MODE=1"}, "OUT.FLASH.VFRAC"}}) {
    const auto s = solved_split(base, c.words, c.split);
    if (c.split == "BLOCK.11") {
      EXPECT_NEAR(s.at("IN.T"), 300.0, 0.01) << ::testing::PrintToString(c.words);
    }
  }
}

// A mixed inlet of the liquid's code with water, its inlets held where the instance starts them
// (300 K, 2 MPa): held at the vapour's enthalpy there, some 13 MJ/kmol above the liquid's, the
// mixed liquid had no temperature that gives it and no method solved. Compressed to 6 MPa (where
// the feed has one root) it leaves a few kelvin warmer: the entropy-based methods, started with
// the outlet at 420 K (a vapour-like state past the steep rise of the enthalpy near 360 K),
// stalled on the way down.
TEST_F(ComprSolved, LiquidInletWithWaterSolvesFromItsStart) {
  start({"METHANE", "ETHANE", "PROPANE", "WATER"});
  for (const char* method : {"METHOD=4", "METHOD=2", "METHOD=9", "METHOD=5", "METHOD=7"}) {
    const auto s = solve({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "MIXPHASE=-1", method});
    EXPECT_NEAR(s.at("IN.T"), 300.0, 0.01) << method;
    EXPECT_GT(s.at("OUT.P"), s.at("IN.P")) << method;
    EXPECT_GT(s.at("OUT.T"), s.at("IN.T")) << method;
    EXPECT_LT(s.at("OUT.T"), s.at("IN.T") + 10.0) << method;
  }
}

// One path section of an expander from 420 K and 6 MPa to 2 MPa, with water: its rows meet at the
// vapour-coded outlet's solution, and there the liquid-coded property call still gives its liquid
// root (its switch to the vapour root lies a few hundredths of a kelvin above), some 9 MJ/kmol
// lower. Below the switch no liquid-coded outlet meets them: the outlet's enthalpy change the rows
// ask for is one section's head (R times the mean of the inlet's Z T and the outlet's, times the
// logarithm of the pressure ratio) over the held efficiency, a fall of about 2 MJ/kmol with the
// liquid root's compressibility at the outlet end, while the liquid root's enthalpy lies over 11
// MJ/kmol further down at every temperature. Above the switch the call gives the vapour root,
// whose one meeting lies below it. A liquid-coded outlet of one section has no state.
TEST_F(ComprSolved, OneSectionToALiquidCodedOutletHasNoState) {
  start({"METHANE", "ETHANE", "PROPANE", "WATER"});
  constexpr double kR = 8314.46;  // J/(kmol K)
  const std::vector<double> z(4, 0.25);
  const auto s = solve({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "METHOD=9", "MODE=1"});
  const double t = s.at("OUT.T"), p = s.at("OUT.P"), h_in = s.at("IN.H");
  const std::vector<double> liquid = phase_record(-1, z, t, p), vapour = phase_record(1, z, t, p);
  EXPECT_LT(liquid[0], 0.1);  // the liquid root
  EXPECT_NEAR(vapour[2], s.at("OUT.H"), 1e-6 * std::fabs(h_in));
  EXPECT_GT(vapour[2] - liquid[2], 5e6);
  // Just above, the liquid-coded call gives the vapour root.
  const std::vector<double> above = phase_record(-1, z, t + 0.1, p);
  EXPECT_GT(above[0], 0.8);
  // The rows' gap for a liquid-coded outlet at tl: its enthalpy beside the inlet's plus the fall
  // one section's head over the held efficiency gives. Negative at every temperature up to the
  // solution (the liquid root's enthalpy rises with the temperature faster than the fall grows).
  const double zt_in = s.at("IN.P") * s.at("IN.V") / kR;
  auto gap = [&](double tl) {
    const std::vector<double> r = phase_record(-1, z, tl, p);
    const double fall = kR * 0.5 * (zt_in + r[0] * tl) * std::log(s.at("IN.P") / p) / s.at("EFF");
    return r[2] - (h_in - fall);
  };
  for (double tl = 250.0; tl <= t; tl += 2.5) EXPECT_LT(gap(tl), -1e7) << tl;
  EXPECT_LT(gap(t), -1e7);
}

// The path sections between an inlet and an outlet of different phases, with water: an inner
// boundary is a one-phase state of the inlet's composition in the outlet's phase, and its rows ask
// for the inlet's enthalpy plus its section's rise, R times the section's mean Z T times the
// logarithm of its pressure ratio over the efficiency. At the first boundary of 8 and of 200
// sections that row's residual changes sign at one temperature only, where the phase's property
// call switches from its liquid root to its vapour root (an enthalpy step of several MJ/kmol): no
// temperature meets it. One section, without an inner boundary, solves: the wet and the liquid
// inlet with a vapour outlet, the vapour inlet with a liquid outlet.
TEST_F(ComprSolved, PathAcrossTheCallsRootSwitchHasNoInnerBoundaryState) {
  start({"METHANE", "ETHANE", "PROPANE", "WATER"});
  constexpr double kR = 8314.46;  // J/(kmol K)
  const std::vector<double> z(4, 0.25);
  struct Case {
    const char* words;
    qr_int outlet;  // the inner boundaries' phase code
  };
  for (const Case& c : {Case{"MIXPHASE=0", 1}, Case{"MIXPHASE=-1", 1}, Case{"PHASE=-1", -1}}) {
    SCOPED_TRACE(c.words);
    const auto one = solve({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "METHOD=9", c.words});
    const double h_in = one.at("IN.H"), t_in = one.at("IN.T"), p_in = one.at("IN.P");
    const double zt_in = p_in * one.at("IN.V") / kR, eff = one.at("EFF");
    for (const double sections : {8.0, 200.0}) {
      const double p = p_in + (one.at("OUT.P") - p_in) / sections;
      int crossings = 0;
      double last_g = 0.0, last_h = 0.0;
      for (double t = 150.0; t <= 600.0; t += 0.05) {
        const std::vector<double> r = phase_record(c.outlet, z, t, p);
        const double rise = kR * 0.5 * (zt_in + r[0] * t) * std::log(p / p_in) / eff;
        const double g = r[2] - h_in - rise;
        if (t > 150.0 && (g > 0.0) != (last_g > 0.0)) {
          ++crossings;
          EXPECT_GT(r[2] - last_h, 5e6) << "a continuous crossing near " << t << " K, " << p << " Pa";
        }
        last_g = g, last_h = r[2];
      }
      EXPECT_EQ(crossings, 1) << p << " Pa";
    }
    EXPECT_NEAR(t_in, 300.0, 0.01);
  }
}

// Eight path sections to a flashed outlet with free water, from a vapour inlet with a quarter of
// water at 300 K and 2 MPa, compressed to 6 MPa: each inner boundary's flash block is a vapour
// beside free water, whose free water shrinks as it warms, and the rows put the boundaries where
// the enthalpy rises from the inlet's, the first near 408 K. Started at temperatures cut evenly
// from the inlet's, the first boundary lay at 317 K with nearly all its water free, 9.8 MJ/kmol
// below the inlet's enthalpy, and the held solve stalled (scaled norm 1.333 to 1.143). Each
// boundary starts where its block holds its share of the start's enthalpy rise, near where it is
// solved, and every code of such an outlet solves, its boundaries warming along the path.
TEST_F(ComprSolved, FreeWaterPathSectionsStartOnTheirEnthalpyRise) {
  start({"METHANE", "ETHANE", "PROPANE", "WATER"});
  for (const char* phase : {"PHASE=0", "PHASE=-1", "PHASE=3", "PHASE=-2"}) {
    SCOPED_TRACE(phase);
    const std::vector<std::string> words = {
        "COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "NFW=4", "METHOD=9", "NPOINT=8", phase};
    const auto st = started(words);
    const auto s = solve(words);
    auto section = [](const char* what, int i) {
      return std::string("SECTION.") + what + "(" + std::to_string(i) + ")";
    };
    double h = st.at("IN.H"), t = s.at("IN.T");
    for (int i = 1; i <= 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_GT(st.at(section("H", i)), h);
      h = st.at(section("H", i));
      EXPECT_NEAR(st.at(section("T", i)), s.at(section("T", i)), 20.0);
      EXPECT_GT(s.at(section("T", i)), t);
      t = s.at(section("T", i));
    }
    EXPECT_LT(h, st.at("OUT.H"));
    EXPECT_LT(t, s.at("OUT.T"));
    EXPECT_NEAR(s.at("SECTION.T(1)"), 408.0, 1.0);
  }
  // A liquid inlet's outlet, started off the flash without its free water (306 K), lies 1.6
  // MJ/kmol below the inlet's enthalpy: shares of that fall would start the boundaries colder
  // than the rows put them (the first at 252 K, solved at 278 K), where the solve stalled. Its
  // boundaries keep the even cut of temperature and solve.
  const auto liquid = solve({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "NFW=4", "METHOD=9", "NPOINT=8",
                             "PHASE=0", "MIXPHASE=-1"});
  EXPECT_NEAR(liquid.at("SECTION.T(1)"), 277.6, 1.0);
  EXPECT_GT(liquid.at("OUT.H"), liquid.at("IN.H"));
}

// The same eight boundaries' start, by its messages: each value of a boundary's flash block runs
// the initialisation flash, whose feed at their states (335 to 430 K at some 2.5 MPa, below the
// water's dew point) is a vapour beside free water of one cubic root (every K-value 1). There its
// split function is flat and its fixed step, taken whatever the function's sign, ran out of
// iterations twice: two boxes per value, 58 in one start of eight sections to an outlet of the
// vapour-liquid code (146 when the search halved on the block alone). The flash now finds that
// vapour, and no start of such an outlet, from a vapour or a liquid inlet, writes a box.
TEST_F(ComprSolved, FreeWaterPathSectionsStartWithoutBoxes) {
  start({"METHANE", "ETHANE", "PROPANE", "WATER"});
  for (const char* phase : {"PHASE=0", "PHASE=-1", "PHASE=3", "PHASE=-2"})
    for (const char* inlet : {"MIXPHASE=1", "MIXPHASE=-1"}) {
      SCOPED_TRACE(std::string(phase) + " " + inlet);
      clear(kMessageUnit);
      const auto st = started({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1", "NFW=4", "METHOD=9", "NPOINT=8",
                               phase, inlet});
      EXPECT_EQ(count_error_boxes(messages()), 0);
      EXPECT_EQ(messages().find("WARNING"), std::string::npos);
      if (std::string(inlet) == "MIXPHASE=1") {
        EXPECT_NEAR(st.at("SECTION.T(1)"), 408.0, 20.0);
      }
    }
}

}  // namespace
}  // namespace qrorb::test
