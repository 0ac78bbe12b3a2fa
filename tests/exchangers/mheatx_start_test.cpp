// The multistream exchanger's start from its inlets (implied_start): from the inlets, the
// entries' duties and profiles and the leak fraction a host gives, the duty balance holds, each
// own stream's profile runs from its inlet toward the other side, the grid's duties lie within
// their clips, and the host's Newton method solves it under the walk's rule. Started at its
// inlets alone, every profile is flat and the grid's clipped duties sit on their clip at 0.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exchangers/mheatx_walk_rule.h"
#include "kit/flowsheet.h"
#include "support/harness_checks.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kMheatxStartComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE"};

HarnessConfig mheatx_started(const std::vector<std::string>& words,
                             const std::vector<std::string>& components = kMheatxStartComponents) {
  HarnessConfig c = qrorb::test::word_config("start", "MHEATX", "X1", components, {}, words);
  const qrorb::test::mheatx_rule::Rule r = qrorb::test::mheatx_rule::rule_of(c.config.options);
  c.fixed = r.fixed, c.held_start = r.held_start, c.inlet_start = true;
  return c;
}

class MheatxStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(MheatxStart, LaysProfilesFromTheInletsAndSolves) {
  const HarnessConfig hc = mheatx_started(GetParam());
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  const int N = static_cast<int>(hc.config.options.integer("GRID", 0));
  const bool hot = hc.config.options.integer("CODE", 1) == 1;
  auto at = [](const std::string& name, int k) { return name + "(" + std::to_string(k) + ")"; };
  // The duty balance: the own streams' duties against the entries' and the leak.
  EXPECT_NEAR(s["Q_HOT"] - s["Q_COLD"] + s["HEAT_LEAK"], 0.0, 1e-9 * std::fabs(s["Q_HOT"]));
  // Each own profile runs strictly from its inlet toward the other side, its duties rising.
  for (int k = 2; k <= N + 1; ++k) {
    const double step = s[at("S1.PROFILE.T", k)] - s[at("S1.PROFILE.T", k - 1)];
    EXPECT_LT(hot ? step : -step, 0.0) << "point " << k;
    EXPECT_GT(s[at("S1.PROFILE.Q", k)], s[at("S1.PROFILE.Q", k - 1)]) << "point " << k;
  }
  // The grid reads each own profile within its duties, off the clips.
  for (int k = 2; k <= N; ++k) {
    EXPECT_GT(s[at("S1.GRID_QCLIP", k)], 0.0) << "point " << k;
    EXPECT_LT(s[at("S1.GRID_QCLIP", k)], s[at("S1.PROFILE.Q", N + 1)]) << "point " << k;
  }
  std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
  EXPECT_EQ(c.instance->residuals(s.x, f), 0);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_TRUE(std::isfinite(f[i])) << "row " << i + 1;
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  EXPECT_TRUE(why_not.empty()) << why_not;
}

// A flashed outlet's block starts from its stream's flash at the start's outlet state, not at the
// inlet's: its slots at the outlet's temperature and pressure, its split off the block's switches
// at 0 and 1, and the outlet's enthalpy the one its slots share.
class MheatxStartFlash : public qrorb::test::HostFixture {};

TEST_F(MheatxStartFlash, OutletFlashBlockFromTheFlashAtTheOutlet) {
  const HarnessConfig hc = mheatx_started({"C=METHANE,ETHANE", "ENTRIES=-1", "GRID=3", "TOL=0.1", "PHASE=0"});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  const double t_out = s["S1.OUT.T"], p_out = s["S1.OUT.P"];
  ASSERT_LT(t_out, qrorb::test::mheatx_rule::kHotInlet - 1.0);
  for (const char* slot : {"V", "L"}) {
    EXPECT_NEAR(s[std::string("S1.FLASH.") + slot + "TEMP"], t_out, 1e-9 * t_out) << slot;
    EXPECT_NEAR(s[std::string("S1.FLASH.") + slot + "PRES"], p_out, 1e-9 * p_out) << slot;
  }
  const double split = s["S1.FLASH.VFRAC"];
  EXPECT_GT(split, 0.05);
  EXPECT_LT(split, 0.95);
  const double shared = split * s["S1.FLASH.VENTH"] + (1.0 - split) * s["S1.FLASH.LENTH"];
  EXPECT_NEAR(s["S1.OUT.H"], shared, 1e-9 * std::fabs(shared));
}

// Without a grid nothing lays the outlets' profiles, yet a flashed outlet's block still starts
// from its stream's flash where its duty takes it: the outlet's enthalpy is the inlet's less the
// duty per mole, its temperature the one the stream has there, and its block's slots at that state.
TEST_F(MheatxStartFlash, OutletWithoutGridStartsWhereItsDutyTakesIt) {
  const HarnessConfig hc = mheatx_started({"C=PROPANE,NBUTANE", "ENTRIES=-1", "GRID=0", "PHASE=0"});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  const double t_out = s["S1.OUT.T"], h_in = s["S1.IN.H"], duty = s["S1.DUTY"], flow = s["S1.IN.FLOW"];
  ASSERT_GT(duty, 0.0);
  EXPECT_LT(t_out, qrorb::test::mheatx_rule::kHotInlet - 1.0);
  EXPECT_NEAR(s["S1.OUT.T"] - s["S1.IN.T"], s["S1.DT"], 1e-9 * t_out);
  EXPECT_NEAR(s["S1.OUT.H"], h_in - duty / flow, 1e-4 * std::fabs(h_in));
  for (const char* slot : {"V", "L"})
    EXPECT_NEAR(s[std::string("S1.FLASH.") + slot + "TEMP"], t_out, 1e-9 * t_out) << slot;
}

// A hot stream of methane, ethane and water 0.43 with free water, held to give up its duty over a
// grid: its outlet lies where the duty takes it (272.4 F), and each of its flash blocks (the
// outlet's, every interior point's) starts at its own state as a vapour beside its free water (or
// holding all of it), past the vapour's share: the liquid slot the water-free trial phase with no
// flow, in equilibrium with the vapour, and the split the vapour's share plus that phase's
// shortfall from a sum of 1. The flash there leaves part of the stream in a liquid slot that is the
// vapour again, and the start had split the stream half and half between the two: a split whose
// phases coincide, where the held solve met a singular Jacobian.
TEST_F(MheatxStartFlash, VapourWithFreeWaterStartsPastItsShare) {
  const HarnessConfig hc =
      mheatx_started({"C=METHANE,ETHANE,WATER", "ENTRIES=-1", "GRID=3", "TOL=0.1", "PHASE=0", "NFW=3"},
                     {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "WATER"});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  EXPECT_NEAR(s["S1.OUT.T"], qrorb::test::mheatx_rule::kWaterGasOutlet, 0.5);
  const double flow = s["S1.IN.FLOW"];
  auto at = [](const std::string& name, int k) { return name + "(" + std::to_string(k) + ")"; };
  // The outlet's block, then the interior points'.
  for (const std::string block : {"S1.FLASH.", "S1.PROFILE(2).FLASH.", "S1.PROFILE(3).FLASH."}) {
    SCOPED_TRACE(block);
    auto b = [&](const std::string& w) -> double& { return s[block + w]; };
    const double vapour = b("VMOLE") / flow, water = b("WMOLE") / flow;
    EXPECT_EQ(b("LMOLE"), 0.0);
    EXPECT_NEAR(vapour + water, 1.0, 1e-12);
    EXPECT_EQ(b("LCOMP(3)"), 0.0);  // the trial phase holds no water
    double lsum = 0.0;
    for (int i = 1; i <= 2; ++i) {
      lsum += b(at("LCOMP", i));
      EXPECT_NEAR(b(at("VCOMP", i)) * b(at("VFUGC", i)), b(at("LCOMP", i)) * b(at("LFUGC", i)),
                  1e-9 * b(at("VCOMP", i)));
    }
    EXPECT_LT(lsum, 1.0);
    EXPECT_NEAR(b("VFRAC"), vapour + 1.0 - lsum, 1e-12);
    // Free water where the vapour cannot hold it all (its share then the cap), none otherwise.
    if (water > 0.0) {
      EXPECT_NEAR(b("MVAPF"), vapour, 1e-12);
      EXPECT_NEAR(b("WFRAC"), water, 1e-12);
    } else {
      EXPECT_EQ(vapour, 1.0);
      EXPECT_LT(b("WFRAC"), 0.0);
    }
  }
  EXPECT_GT(s["S1.FLASH.WMOLE"], 0.0);
  // Each interior point's block at the point's temperature.
  for (int k = 2; k <= 3; ++k)
    EXPECT_NEAR(s["S1.PROFILE(" + std::to_string(k) + ").FLASH.VTEMP"], s[at("S1.PROFILE.T", k)], 1e-9) << k;
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  EXPECT_TRUE(why_not.empty()) << why_not;
}

// A cold stream of methane, ethane and water 0.43 coded liquid with its water free, entering as a
// vapour that holds all its water at 100 F: its held enthalpy (-63,719 Btu/lbmol) lies some 7000
// above its own block's there, and the block stays below it up to near the water's dew point
// (271 F at 100 psia). Its duty takes the outlet only to about 266.4 F, and every point of its
// profile, each holding the inlet's enthalpy plus its share of the duty, lies within a few degrees
// below. The stream's flash with its water left out finds no outlet temperature at all: the outlet
// starts where its own block holds the duty's enthalpy, each interior point where its block holds
// the point's, and the held solve converges. Started halfway to the hot entry (195 F) the steps
// met a singular Jacobian; with the outlet there but the points laid evenly from the inlet (155
// and 211 F, their blocks 5000 to 7000 Btu/lbmol off their enthalpy rows), they stalled.
TEST_F(MheatxStartFlash, FreeWaterBelowAVapourInletStartsWhereItsBlocksHoldTheDuty) {
  const HarnessConfig hc = mheatx_started({"C=METHANE,ETHANE,WATER", "CODE=-1", "PHASE=-1", "INPHASE=1", "NFW=3",
                                           "ENTRIES=1,-1", "GRID=3"},
                                          {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "WATER"});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  s.x = c.states.front().x;
  const double flow = s["S1.IN.FLOW"], h_in = s["S1.IN.H"], t_out = s["S1.OUT.T"];
  // The outlet's block holds the duty's enthalpy (to the search's closure, where the enthalpy
  // climbs some 500 Btu/lbmol a degree).
  EXPECT_NEAR(s["S1.OUT.H"], h_in + s["S1.DUTY"] / flow, 0.5);
  EXPECT_GT(t_out, 265.0);
  EXPECT_LT(t_out, 268.0);
  auto at = [](const std::string& name, int k) { return name + "(" + std::to_string(k) + ")"; };
  for (int k = 2; k <= 3; ++k) {
    SCOPED_TRACE("point " + std::to_string(k));
    EXPECT_NEAR(s["S1.PROFILE.H(" + std::to_string(k) + ",1)"], h_in + s[at("S1.PROFILE.Q", k)] / flow, 0.5);
    EXPECT_GT(s[at("S1.PROFILE.T", k)], t_out - 3.0);
    EXPECT_LT(s[at("S1.PROFILE.T", k)], s[at("S1.PROFILE.T", k + 1)]);
    EXPECT_NEAR(s["S1.PROFILE(" + std::to_string(k) + ").FLASH.VTEMP"], s[at("S1.PROFILE.T", k)], 1e-9);
  }
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  EXPECT_TRUE(why_not.empty()) << why_not;
}

// Without a temperature tolerance or smoothing the minimum approach is the exact least of the
// grid's approaches, and the composites' ends the exact extremes of their profiles' ends; with a
// tiny one (1e-6) they are as good as exact to a probe by differences. The structure a host solves
// with holds every argument of each, not only the one that is the extreme at the start (there the
// least approach is the last point's; solved, the first's).
class MheatxExactExtremes : public qrorb::test::HostFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(MheatxExactExtremes, StructureHoldsEveryApproachPointAndSolves) {
  const std::string tol = GetParam();
  const std::vector<std::string> words = {"C=METHANE,ETHANE;PROPANE,NBUTANE", "CODE=-1", "ENTRIES=1", "GRID=3",
                                          "TOL=" + tol, "SMOOTH=" + tol, "RESIST=0,1", "INPHASE=1", "ZONE=2,0,0,0,0"};
  const HarnessConfig hc = mheatx_started(words);
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance);
  const qrorb::kit::Int minimum = s.position("MIN_APPROACH");
  std::vector<qrorb::kit::Int> approach;
  for (int k = 1; k <= 4; ++k) approach.push_back(s.position("APPROACH(" + std::to_string(k) + ")"));
  {
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& m = sheet.add(qrorb::test::make_instance(hc, "X1", c.errors));
    m.x = c.states.front().x;
    qrorb::kit::StructureInfo info;
    const auto& entries = sheet.structure(m, info);
    std::set<qrorb::kit::Int> rows;
    for (const auto& [r, v] : entries)
      if (v == minimum) rows.insert(r);
    ASSERT_EQ(rows.size(), 1u);
    for (const qrorb::kit::Int a : approach)
      EXPECT_NE(std::find(entries.begin(), entries.end(), std::make_pair(*rows.begin(), a)), entries.end())
          << "variable " << a;
  }
  std::string why_not;
  qrorb::test::check_balances(hc, c, hc.fixed, why_not);
  EXPECT_TRUE(why_not.empty()) << why_not;
}

INSTANTIATE_TEST_SUITE_P(ExactAndTiny, MheatxExactExtremes, ::testing::Values("0", "1e-6"));

// Hot and cold own streams, one and two of them, on grids of one to three intervals, with a
// same-side entry beside them.
INSTANTIATE_TEST_SUITE_P(
    Configurations, MheatxStart,
    ::testing::Values(std::vector<std::string>{"C=METHANE,ETHANE", "ENTRIES=-1", "GRID=3", "TOL=0.1", "PHASE=-1",
                                               "RESIST=1"},
                      std::vector<std::string>{"C=METHANE,ETHANE;PROPANE,NBUTANE", "CODE=-1", "ENTRIES=1", "GRID=3",
                                               "TOL=0.1"},
                      std::vector<std::string>{"C=METHANE,ETHANE", "ENTRIES=1,-1", "GRID=2", "TOL=0.5", "FLOW=2"},
                      std::vector<std::string>{"C=METHANE", "CODE=-1", "ENTRIES=1,-1", "GRID=1", "TOL=0.1"}));

}  // namespace
