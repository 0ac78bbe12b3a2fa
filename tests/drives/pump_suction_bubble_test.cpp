// The pump's suction flash of three phases, its vapour fraction held at 0: its pressure is the
// inlet's bubble pressure at the inlet's temperature (some 3.9 psia for hexane, heptane and water
// at 100 F). A host's start from the inlets puts it there; started at the inlet's 50 psia, where
// the vapour the liquids would form sums to 0.09, Newton's steps carried the pressure below 0
// onto the root where the vapour slot copies the liquid (a "solution" at -4220 psia), or stalled
// on the way there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "drives/pump_held_fixture.h"
#include "kit/instance.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

struct SuctionCase {
  const char* label;
  std::vector<std::string> words;
  std::vector<std::string> inlets;  // each takes the feed's state and an even share of its flow
};

class PumpSuctionBubble : public qrorb::test::HostFixture, public ::testing::WithParamInterface<SuctionCase> {};

TEST_P(PumpSuctionBubble, StartsAtTheInletsBubblePressureAndSolvesThere) {
  const SuctionCase& sc = GetParam();
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      sc.label, "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
      {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "SUCTION=1", "SPHASE=3", "SNFW=3"}, sc.words);
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"OUT.P", 100.0}, {"SPEED", 1.0},       {"SCALE", 1.0},
                   {"EFF", 0.75},    {"DRIVE_EFF", 0.75}, {"SUCTION.FLASH.VFRAC", 0.0}};
  hc.fixed = {"OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF", "SUCTION.FLASH.VFRAC"};
  qrorb::test::hold_water_feed(hc, sc.inlets);
  if (sc.inlets.size() > 1) {
    hc.fixed.push_back("DPMIX");
    hc.held_start.push_back({"DPMIX", 0.0});
    for (const std::string& in : sc.inlets) hc.fixed.push_back("!" + in + ".DP");
  } else if (sc.inlets.front() == "IN") {
    hc.fixed.push_back("!IN.VOLU");
  }
  qrorb::test::StartedPump pump(hc);
  ASSERT_EQ(pump.configured.errors, 0);
  const std::vector<std::string>& labels = pump.labels;
  const std::vector<double>& start = pump.start;
  const double p0 = pump.at(start, "SUCTION.P");
  EXPECT_GT(p0, 3.0) << "the suction started at its bubble pressure";
  EXPECT_LT(p0, 5.0) << "the suction started at its bubble pressure";
  EXPECT_NEAR(pump.at(start, "SUCTION.FLASH.VSUM"), 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(pump.at(start, "SUCTION.FLASH.VPRES"), p0);

  const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  qrorb::kit::Member& member = pump.member();
  const double p = pump.at(member.x, "SUCTION.P");
  EXPECT_NEAR(p, p0, 0.05 * p0) << "the bubble pressure the rows give";
  // A vapour, not a copy of the liquid: its molar volume a gas's at some 4 psia.
  EXPECT_GT(pump.at(member.x, "SUCTION.FLASH.VMVOL"), 100.0 * pump.at(member.x, "SUCTION.FLASH.LMVOL"));
  // The instance's limits pass that pressure and flag the copy's root below 0, as a host's
  // physical check prints them.
  const auto suction_limit = [&](double v) {
    for (const auto& l : member.instance->limits())
      if (labels[static_cast<std::size_t>(l.position - 1)] == "SUCTION.P") return l.side(v);
    ADD_FAILURE() << "no limit on SUCTION.P";
    return qrorb::kit::Instance::Limit::Side::within;
  };
  EXPECT_EQ(suction_limit(p), qrorb::kit::Instance::Limit::Side::within);
  EXPECT_EQ(suction_limit(-4220.0), qrorb::kit::Instance::Limit::Side::below);
  EXPECT_EQ(suction_limit(0.0), qrorb::kit::Instance::Limit::Side::below);
}

INSTANTIATE_TEST_SUITE_P(Inlets, PumpSuctionBubble,
                         ::testing::Values(SuctionCase{"one_inlet", {}, {"IN"}},
                                           SuctionCase{"two_mixed_inlets_three_phase_outlet",
                                                       {"MIX=2", "MIXPHASE=0", "PHASE=3", "NFW=3"},
                                                       {"IN1", "IN2"}},
                                           SuctionCase{"vapour_liquid_with_free_water_behind_a_liquid_mix",
                                                       {"SPHASE=0", "MIX=1", "MIXPHASE=-1", "PHASE=-1", "NFW=3", "DIST=1,2"},
                                                       {"IN1"}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

class PumpSuctionBubbleSide : public qrorb::test::HostFixture {};

// The suction flash of two phases (code 0) of hexane, heptane and water, started at the inlet's
// bubble point: on the side where the vapour stands, its fraction 0 or just above. The bracket's
// last halving can fall a trace below (-6.8e-11 here), where the clipped rows take the vapour's
// fraction as 0: the twin's structure there lacks the vapour's terms of the suction's enthalpy
// row, which the held state (the vapour just forming) has.
TEST_F(PumpSuctionBubbleSide, StartsWhereTheVapourStands) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "suction_side", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"}, {"COMPONENTS=1,2,3", "SUCTION=1", "SPHASE=0"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"OUT.P", 100.0}, {"SPEED", 1.0}, {"SCALE", 1.0}, {"EFF", 0.75}, {"DRIVE_EFF", 0.75},
                   {"SUCTION.FLASH.VFRAC", 0.0}, {"IN.T", 100.0}, {"IN.P", 50.0}, {"IN.FLOW", 100.0}};
  qrorb::test::StartedPump pump(hc);
  ASSERT_EQ(pump.configured.errors, 0);
  const std::vector<std::string>& labels = pump.labels;
  const std::vector<double>& x = pump.start;
  const double vfrac = pump.at(x, "SUCTION.FLASH.VFRAC");
  EXPECT_GE(vfrac, 0.0);
  EXPECT_LT(vfrac, 1e-6);
  // The vapour's enthalpy enters the suction's enthalpy row at the start.
  const auto at = [&](const std::string& label) {
    return static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin());
  };
  qrorb::kit::Int errors = 0;
  const auto jac = qrorb::test::twin_jacobian(*pump.configured.instance, x, errors);
  ASSERT_EQ(errors, 0);
  bool vapour_in_enthalpy_row = false;
  for (const auto& row : jac)
    if (row[at("SUCTION.H")] != 0.0 && row[at("SUCTION.FLASH.VFRAC")] != 0.0) vapour_in_enthalpy_row = true;
  EXPECT_TRUE(vapour_in_enthalpy_row);
}

}  // namespace

namespace {

class PumpSuctionBubbleCompressed : public qrorb::test::HostFixture {};

// The suction flash of n-hexane alone (code 0) fed at 77 F at pressures up to far above the one
// from which the vapour it would form has no root of its own (69 psia): there the start's vapour
// slot copies the liquid and its fraction reads 0, which the bubble-point bracket took for a
// vapour forming and widened upwards to 2.4e6 psia (a host's solve then singular, the property
// calls failing at 1.6e10 Pa). From every inlet pressure the suction starts at n-hexane's vapour
// pressure at 77 F (2.958 psia) and solves there.
TEST_F(PumpSuctionBubbleCompressed, StartsAtTheVapourPressureFromAnyInletPressure) {
  for (const double p_in : {14.5038, 68.0, 69.0, 100.0, 400.0, 3000.0}) {
    SCOPED_TRACE(std::to_string(p_in) + " psia at the inlet");
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "compressed", "PUMP", "P1", {"NHEXANE"}, {"COMPONENTS=NHEXANE", "SUCTION=1", "SPHASE=0"}, {});
    hc.inlet_start = true;
    hc.generated = 0;
    hc.held_start = {{"OUT.P", p_in + 130.0}, {"SPEED", 1.0},   {"SCALE", 1.0},   {"EFF", 0.75},
                     {"DRIVE_EFF", 0.75},     {"IN.T", 77.0},  {"IN.P", p_in},   {"IN.FLOW", 100.0},
                     {"IN.X(NHEXANE)", 1.0},  {"SUCTION.FLASH.VFRAC", 0.0}};
    hc.fixed = {"IN.*", "IN/*", "!IN.VOLU", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF", "SUCTION.FLASH.VFRAC"};
    qrorb::test::StartedPump pump(hc);
    ASSERT_EQ(pump.configured.errors, 0);
    const double p0 = pump.at(pump.start, "SUCTION.P");
    EXPECT_NEAR(p0, 2.958, 0.002) << "the suction started at n-hexane's vapour pressure";
    EXPECT_GT(pump.at(pump.start, "SUCTION.FLASH.VMVOL"), 100.0 * pump.at(pump.start, "SUCTION.FLASH.LMVOL"))
        << "the start's vapour on a root of its own";

    const qrorb::host::NewtonResult r = pump.solve(hc.fixed);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    const std::vector<double>& x = pump.member().x;
    const double p = pump.at(x, "SUCTION.P");
    EXPECT_NEAR(p, p0, 1e-4 * p0) << "the bubble pressure the rows give";
    // The available head: the inlet's pressure above the vapour pressure per unit mass.
    EXPECT_NEAR(pump.at(x, "NPSHA"), (p_in - p) * pump.at(x, "IN.V") / pump.at(x, "MW"), 1e-9 * p_in);
  }
}

}  // namespace
