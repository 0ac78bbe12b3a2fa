// The pump's suction flash at the two-liquid code (SPHASE=-2) of n-hexane, n-heptane and water, its
// pressure held (no vapour forms, so no bubble point sets it): the block is the inlet split into
// the water-rich liquid and the alkanes' at that pressure. The host's start from the inlets knows
// the block by its slots alone and flashed it as vapour and liquid at the inlet's 50 psia (an
// incipient vapour of 0.17 water, 110 ft3/lbmol, split -0.77); the held steps then met the root
// where both liquids are the feed (split 1, 0.43 water each). The pump's own start puts the block
// at its code at the suction pressure, the second liquid water-rich.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drives/pump_held_fixture.h"
#include "qrorb/host_solver.hpp"
#include "support/harness_checks.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

struct TwoLiquidSuction {
  const char* label;
  std::vector<std::string> words;
  std::vector<std::string> inlets;  // each takes the feed's state and an even share of its flow
};

void PrintTo(const TwoLiquidSuction& c, std::ostream* os) { *os << c.label; }

class PumpSuctionTwoLiquid : public qrorb::test::HostFixture, public ::testing::WithParamInterface<TwoLiquidSuction> {};

// The pump at 100 psia out, its inlet (one, or behind mixed inlets sharing its flow) 100 lbmol of
// 0.35 n-hexane, 0.22 n-heptane and 0.43 water at 100 F and 50 psia, its suction block at the
// two-liquid code with SUCTION.P held at suction_p.
qrorb::test::HarnessConfig two_liquid_suction(const TwoLiquidSuction& sc, double suction_p) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      sc.label, "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
      {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "SUCTION=1", "SPHASE=-2"}, sc.words);
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"OUT.P", 100.0}, {"SPEED", 1.0},       {"SCALE", 1.0},
                   {"EFF", 0.75},    {"DRIVE_EFF", 0.75}, {"SUCTION.P", suction_p}};
  hc.fixed = {"OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF", "SUCTION.P"};
  qrorb::test::hold_water_feed(hc, sc.inlets);
  if (sc.inlets.front() == "IN") hc.fixed.push_back("!IN.VOLU");
  else hc.held_start.push_back({"IN1.DP", 0.0});
  return hc;
}

TEST_P(PumpSuctionTwoLiquid, StartsAtItsCodeAtTheHeldPressureAndSolves) {
  const TwoLiquidSuction& sc = GetParam();
  const double suction_p = 20.0;
  qrorb::test::HarnessConfig hc = two_liquid_suction(sc, suction_p);
  qrorb::test::StartedPump pump(hc);
  ASSERT_EQ(pump.configured.errors, 0);
  auto at = [&pump](const std::vector<double>& x, const std::string& label) { return pump.at(x, label); };
  const std::vector<double>& start = pump.start;
  // At the held suction pressure, not the inlet's; the second liquid the water-rich one, some
  // 0.42 of the feed.
  EXPECT_EQ(at(start, "SUCTION.FLASH.VPRES"), suction_p);
  EXPECT_EQ(at(start, "SUCTION.FLASH.LPRES"), suction_p);
  EXPECT_GT(at(start, "SUCTION.FLASH.VCOMP(3)"), 0.99) << "the second liquid starts as the water-rich one";
  EXPECT_LT(at(start, "SUCTION.FLASH.LCOMP(3)"), 0.2);
  EXPECT_GT(at(start, "SUCTION.FLASH.VFRAC"), 0.3);
  EXPECT_LT(at(start, "SUCTION.FLASH.VFRAC"), 0.5);
  // A liquid's molar volume, not a vapour's.
  EXPECT_LT(at(start, "SUCTION.FLASH.VMVOL"), 1.0);

  const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const std::vector<double>& x = pump.member().x;
  EXPECT_EQ(at(x, "SUCTION.P"), suction_p);
  EXPECT_GT(at(x, "SUCTION.FLASH.VFRAC"), 0.4);
  EXPECT_LT(at(x, "SUCTION.FLASH.VFRAC"), 0.45);
  EXPECT_GT(at(x, "SUCTION.FLASH.VCOMP(3)"), 0.99);
  EXPECT_LT(at(x, "SUCTION.FLASH.LCOMP(3)"), 0.2);
  // The available head: the inlet's 30 psi above the suction pressure per its mass.
  EXPECT_NEAR(at(x, "NPSHA"), 30.0 * at(x, "IN.V") / at(x, "MW"), 1e-9 * at(x, "NPSHA"));
}

INSTANTIATE_TEST_SUITE_P(Inlets, PumpSuctionTwoLiquid,
                         ::testing::Values(TwoLiquidSuction{"one_inlet", {}, {"IN"}},
                                           TwoLiquidSuction{"behind_one_mixed_inlet", {"MIX=1"}, {"IN1"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Beside free water (SNFW=3) the free water takes the feed's water, the alkanes form one liquid
// and the second liquid is absent: the two-liquid flash's trial second liquid holds water alone,
// its n-hexane and n-heptane at exactly 0, where the property call's slopes by them break (the
// Jacobian's 8.3e13 against central differences of 0 there). Its traces start off 0 and the held
// pump solves, the second liquid's split below 0.
class PumpSuctionTwoLiquidFreeWater : public qrorb::test::HostFixture {};

TEST_F(PumpSuctionTwoLiquidFreeWater, StartsWithTheSecondLiquidsTracesOffZeroAndSolves) {
  const double suction_p = 20.0;
  qrorb::test::HarnessConfig hc = two_liquid_suction({"free_water", {"SNFW=3"}, {"IN"}}, suction_p);
  qrorb::test::StartedPump pump(hc);
  ASSERT_EQ(pump.configured.errors, 0);
  auto at = [&pump](const std::vector<double>& x, const std::string& label) { return pump.at(x, label); };
  const std::vector<double>& start = pump.start;
  EXPECT_EQ(at(start, "SUCTION.FLASH.VPRES"), suction_p);
  EXPECT_GT(at(start, "SUCTION.FLASH.VCOMP(1)"), 0.0);
  EXPECT_GT(at(start, "SUCTION.FLASH.VCOMP(2)"), 0.0);
  EXPECT_LT(at(start, "SUCTION.FLASH.VFRAC"), 0.0) << "the second liquid starts absent";
  // JAC at that start matches the differences.
  std::string why_not;
  qrorb::test::check_jacobian(hc, pump.configured, why_not);

  const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const std::vector<double>& x = pump.member().x;
  EXPECT_EQ(at(x, "SUCTION.P"), suction_p);
  // The free water holds the feed's water but the 0.0036 the alkanes' liquid dissolves; the second
  // liquid stays absent, its split some -0.95.
  EXPECT_LT(at(x, "SUCTION.FLASH.VFRAC"), -0.5);
  EXPECT_EQ(at(x, "SUCTION.FLASH.VMOLE"), 0.0);
  EXPECT_GT(at(x, "SUCTION.FLASH.WFRAC"), 0.42);
  EXPECT_LT(at(x, "SUCTION.FLASH.WFRAC"), 0.43);
  EXPECT_LT(at(x, "SUCTION.FLASH.LCOMP(3)"), 0.01);
  EXPECT_NEAR(at(x, "NPSHA"), 30.0 * at(x, "IN.V") / at(x, "MW"), 1e-9 * at(x, "NPSHA"));
}

}  // namespace
