// The pump's outlet flashed at the two-liquid code (PHASE=-2) with n-hexane, n-heptane and water,
// started as a host starts it from its feed (alone, or mixed at the three-phase code). The block's
// slots cannot tell two liquids from vapour and liquid: the outlet names its code, so the host
// starts the second liquid as the water-rich liquid the stream's water forms, where the split holds
// the feed's enthalpy. Started as vapour and liquid (an incipient vapour at the feed's state, a
// split of -0.77) the held pump's steps crept from a norm of 3.2 to 2.8 and met a singular
// Jacobian, the second liquid a copy of the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drives/pump_held_fixture.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

class PumpTwoLiquidOutlet : public qrorb::test::HostFixture,
                            public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(PumpTwoLiquidOutlet, SecondLiquidStartsWaterRichAndTheHeldPumpSolves) {
  const std::vector<std::string> words = GetParam();
  const bool mixed = words.size() > 1;
  qrorb::test::HarnessConfig hc = qrorb::test::word_config("two_liquid_outlet", "PUMP", "P1",
                                                           {"NHEXANE", "NHEPTANE", "WATER"}, {}, words);
  hc.inlet_start = true;
  hc.generated = 0;
  const std::string in = mixed ? "IN1" : "IN";
  hc.held_start = {{in + ".T", 100.0}, {in + ".P", 50.0}, {in + ".FLOW", 100.0}, {"OUT.P", 100.0},
                   {"SPEED", 1.0},     {"SCALE", 1.0},    {"EFF", 0.75},         {"DRIVE_EFF", 0.75}};
  if (mixed) hc.held_start.push_back({"IN1.DP", 0.0});
  hc.fixed = {in + ".*", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
  if (!mixed) hc.fixed.push_back("!IN.VOLU");
  qrorb::test::StartedPump pump(hc);
  ASSERT_EQ(pump.configured.errors, 0);
  auto at = [&pump](const std::vector<double>& x, const std::string& label) { return pump.at(x, label); };
  const std::vector<double>& start = pump.start;
  EXPECT_GT(at(start, "FLASH.VCOMP(3)"), 0.99) << "the second liquid starts as the water-rich one";
  EXPECT_GT(at(start, "FLASH.VFRAC"), 0.0);
  EXPECT_LT(at(start, "FLASH.VFRAC"), 1.0);

  const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const std::vector<double>& x = pump.member().x;
  // Two liquids apart: the water-rich one and the alkanes with little water.
  EXPECT_GT(at(x, "FLASH.VFRAC"), 0.3);
  EXPECT_LT(at(x, "FLASH.VFRAC"), 0.5);
  EXPECT_GT(at(x, "FLASH.VCOMP(3)"), 0.99);
  EXPECT_LT(at(x, "FLASH.LCOMP(3)"), 0.2);
  EXPECT_NEAR(at(x, "OUT.FLOW"), 100.0, 1e-9);
}

// The outlet alone, and behind one inlet mixed at the three-phase code.
INSTANTIATE_TEST_SUITE_P(Feeds, PumpTwoLiquidOutlet,
                         ::testing::Values(std::vector<std::string>{"PHASE=-2"},
                                           std::vector<std::string>{"PHASE=-2", "MIX=1", "MIXPHASE=3"}));

}  // namespace
