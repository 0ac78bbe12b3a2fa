// The pump's flashed outlet beside n-heptane counted solid, fed n-hexane, n-heptane and water as one
// liquid at 100 F and 50 psia, the outlet held at 100 psia. The pump's rows take the solid at the
// inlet's temperature (its solid block at IN.T) and the fluid the solid leaves at the outlet's: the
// energy balance leaves that fluid the inlet's enthalpy less the solid's there, with the work. The
// pump starts its outlet's block so, at the outlet's pressure. The host's start from the inlet met
// the enthalpy with the solid moved to each trial temperature (as a mixing block's rows take it),
// at the inlet's pressure: the liquids beside free water and the three phases' liquids started at
// 183.0 F where they hold at 220.1 and 219.8 F, the vapour-liquid outlet at the inlet's 100 F where
// it holds at 115.4 F, and behind a three-phase mixing block at 183.0 F where it holds at 186.4 F,
// each with the outlet's enthalpy the inlet's, 97 Btu/lbmol below the one the rows give it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drives/pump_held_fixture.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

class PumpSolidOutletStart : public qrorb::test::HostFixture {};

TEST_F(PumpSolidOutletStart, BlockStartsAtTheOutletsPressureWithTheSolidAtTheInletsTemperature) {
  const std::vector<std::vector<std::string>> cases = {
      {"PHASE=0", "NFW=3"},
      {"PHASE=3"},
      {"PHASE=0"},
      {"PHASE=0", "NFW=3", "MIX=1", "MIXPHASE=3"},
  };
  for (const std::vector<std::string>& extra : cases) {
    SCOPED_TRACE(::testing::PrintToString(extra));
    std::vector<std::string> words = {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "SOLID=NHEPTANE"};
    words.insert(words.end(), extra.begin(), extra.end());
    qrorb::test::HarnessConfig hc =
        qrorb::test::word_config("solid_outlet", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"}, {}, words);
    hc.inlet_start = true;
    hc.generated = 0;
    const bool mixed = extra.back() == "MIXPHASE=3";
    hc.held_start = {{"OUT.P", 100.0}, {"SPEED", 1.0}, {"SCALE", 1.0}, {"EFF", 0.75}, {"DRIVE_EFF", 0.75}};
    hc.fixed = {"OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
    if (mixed) hc.held_start.push_back({"IN1.DP", 0.0});
    qrorb::test::hold_water_feed(hc, {mixed ? "IN1" : "IN"});
    if (!mixed) hc.fixed.push_back("!IN.VOLU");
    qrorb::test::StartedPump pump(hc);
    ASSERT_EQ(pump.configured.errors, 0);
    auto at = [&pump](const std::vector<double>& x, const std::string& label) { return pump.at(x, label); };
    const std::vector<double> start = pump.start;

    const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    EXPECT_LE(r.iterations, 5);
    const std::vector<double>& x = pump.member().x;
    EXPECT_EQ(at(x, "SOLID.T"), at(x, "IN.T")) << "the rows hold the solid at the inlet's temperature";
    EXPECT_GT(at(x, "OUT.T"), at(x, "IN.T") + 3.0);
    // The block at the outlet's pressure, its liquid at the temperature it holds at, the outlet at
    // the enthalpy the energy balance gives it.
    EXPECT_EQ(at(start, "FLASH.LPRES"), 100.0);
    EXPECT_NEAR(at(start, "FLASH.LTEMP"), at(x, "FLASH.LTEMP"), 0.5);
    EXPECT_NEAR(at(start, "OUT.T"), at(x, "OUT.T"), 0.5);
    EXPECT_NEAR(at(start, "OUT.H"), at(x, "OUT.H"), 10.0);
  }
}

}  // namespace
