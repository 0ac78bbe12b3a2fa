// The pump's outlet flashed at the vapour-liquid code beside free water (PHASE=0, NFW=3) with
// n-hexane, n-heptane and water fed as one liquid at 100 F and 50 psia, started as a host starts
// it from its feed: its pressure held at 100 psia, or set by the head curve's table at the feed's
// flow (129.5 psia). The inlet's one liquid lies some 3350 Btu/lbmol above its liquid and free
// water at 100 F, so the outlet holds near 180 F with its vapour absent on a root of its own. The
// host had started the outlet's block at the inlet's 100 F: with the head curve the first steps
// carried the vapour onto the liquid's root and the held pump stalled (scaled norm 2.1e-5 after 50
// iterations).
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "drives/pump_held_fixture.h"
#include "flash/init_stability.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

struct FreeWaterOutletCase {
  const char* label;
  std::vector<std::string> words;
  const char* held;  // the outlet pressure's word: OUT.P itself, or the head curve's offset
  double p, t;       // where it holds: psia, F
};

class PumpFreeWaterOutlet : public qrorb::test::HostFixture,
                            public ::testing::WithParamInterface<FreeWaterOutletCase> {};

TEST_P(PumpFreeWaterOutlet, StartsNearItsTemperatureAndHoldsItsVapourOnItsOwnRoot) {
  const FreeWaterOutletCase& c = GetParam();
  std::vector<std::string> words = {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "PHASE=0", "NFW=3"};
  words.insert(words.end(), c.words.begin(), c.words.end());
  qrorb::test::HarnessConfig hc =
      qrorb::test::word_config(c.label, "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"}, {}, words);
  hc.inlet_start = true;
  hc.generated = 0;
  // The head curve's flow (the inlet's volume flow, some 1.7 ft3/lbmol) at 0.8 of its table.
  hc.held_start = {{"IN.FLOW", 0.8 / 1.7}, {"IN.T", 100.0},     {"IN.P", 50.0},     {"IN.X(NHEXANE)", 0.35},
                   {"IN.X(NHEPTANE)", 0.22}, {"IN.X(WATER)", 0.43}, {"OUT.P", 100.0}, {"SPEED", 1.0},
                   {"SCALE", 1.0},           {"EFF", 0.75},        {"DRIVE_EFF", 0.75}, {"HEAD.OFFSET", 0.0}};
  hc.fixed = {"IN.*", "!IN.VOLU", "SPEED", "SCALE", "EFF", "DRIVE_EFF", c.held};
  qrorb::test::StartedPump pump(hc);
  ASSERT_EQ(pump.configured.errors, 0);
  auto at = [&pump](const std::vector<double>& x, const std::string& label) { return pump.at(x, label); };
  // The block starts near the temperature it holds at, where its liquid and free water hold the
  // inlet's enthalpy.
  EXPECT_NEAR(at(pump.start, "FLASH.LTEMP"), c.t, 5.0);

  const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const std::vector<double>& x = pump.member().x;
  EXPECT_NEAR(at(x, "OUT.P"), c.p, 0.05);
  EXPECT_NEAR(at(x, "OUT.T"), c.t, 0.5);
  EXPECT_LT(at(x, "FLASH.VFRAC"), -0.5);
  EXPECT_GT(at(x, "FLASH.WFRAC"), 0.3);
  // The absent vapour on a root of its own, not the liquid's twin.
  std::vector<double> y;
  for (const char* w : {"FLASH.VCOMP(1)", "FLASH.VCOMP(2)", "FLASH.VCOMP(3)"}) y.push_back(at(x, w));
  const double sum = std::accumulate(y.begin(), y.end(), 0.0);
  ASSERT_GT(sum, 0.0);
  for (double& v : y) v /= sum;
  const std::vector<std::int64_t> ids{1, 2, 3};
  const std::vector<std::int64_t>& opt = *pump.member().instance->thermo_options();
  const qrorb::flashinit::StabilityCall call{opt.data(), 0, 3, ids.data(), at(x, "FLASH.VTEMP"), at(x, "FLASH.VPRES")};
  std::int64_t err = 0;
  EXPECT_TRUE(qrorb::flashinit::vapour_root_apart(call, y, err));
  EXPECT_EQ(err, 0);
  EXPECT_GT(at(x, "FLASH.VMVOL"), 10.0 * at(x, "FLASH.LMVOL"));
}

INSTANTIATE_TEST_SUITE_P(
    Outlets, PumpFreeWaterOutlet,
    ::testing::Values(FreeWaterOutletCase{"held", {}, "OUT.P", 100.0, 181.8},
                      FreeWaterOutletCase{"head_curve",
                                          {"HEADFORM=-3", "HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5"},
                                          "HEAD.OFFSET",
                                          129.46,
                                          182.6}),
    [](const ::testing::TestParamInfo<FreeWaterOutletCase>& info) { return std::string(info.param.label); });

}  // namespace
