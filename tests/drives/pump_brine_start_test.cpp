// The full-form pump with a brine (water, its ions from NaCl and the salt) flashed at the outlet,
// started as a host starts it from its inlet alone: the outlet flash block's electrolyte chemistry
// starts dissolved (no salt, no reaction run), and its activity coefficients, equilibrium constant
// and salt properties take the values their own rows define there. Held as an engineer specifies
// it, the pump solves from that start with the salt left dissolved. With the chemistry at generic
// values the salt's fraction starts above 0, on the side of its kink where the salt's equilibrium
// row does not move with it, and the solve meets a singular Jacobian once it turns negative.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/dilute_brine.h"
#include "support/held_solve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

// The chemistry takes temperatures as kelvin: at 300 (F for the streams) the brine lies below its
// salt's saturation in that reading and is a liquid at 100 psia in the other.
HarnessConfig brine_pump(const std::string& phase = "0") {
  HarnessConfig hc = qrorb::test::word_config(
      "brine_flashed_outlet", "PUMP", "P1", {"WATER", "NA+", "CL-", "NACL(S)"},
      {"COMPONENTS=WATER,NA+,CL-,NACL(S)", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0",
       "STOICH=0,1,1,-1"},
      {"PHASE=" + phase});
  hc.generic_values = qrorb::test::dilute_brine;
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN.T", 300.0},    {"IN.P", 100.0},      {"OUT.P", 150.0},  {"SPEED", 1.0},
                   {"REF_SPEED", 1.0}, {"SCALE", 1.0},       {"EFF", 0.75},     {"DRIVE_EFF", 0.75},
                   {"IN.FLOW", 100.0}};
  hc.fixed = {"IN.*", "!IN.VOLU", "SPEED", "REF_SPEED", "SCALE", "EFF", "DRIVE_EFF", "OUT.P"};
  return hc;
}

std::size_t at(const std::vector<std::string>& labels, const std::string& label) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return i;
  ADD_FAILURE() << "no variable " << label;
  return 0;
}

class PumpBrineStart : public qrorb::test::HostFixture {};

TEST_F(PumpBrineStart, ChemistryStartsDissolvedWithItsDefinedSlotsAndTheHeldPumpSolves) {
  const HarnessConfig hc = brine_pump();
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::kit::Instance& m = *c.instance;
  const std::vector<std::string> labels = m.labels();
  const std::vector<double> x = c.states.front().x;
  EXPECT_LT(x[at(labels, "FLASH.SFRAC(1)")], 0.0) << "the salt dissolved";
  EXPECT_EQ(x[at(labels, "FLASH.SMOLE(1)")], 0.0);
  EXPECT_EQ(x[at(labels, "FLASH.REXTN(1)")], 0.0);
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(x[at(labels, "FLASH.RGENC(" + n + ")")], 0.0) << n;
    EXPECT_EQ(x[at(labels, "FLASH.LRCOMP(" + n + ")")], x[at(labels, "FLASH.LCOMP(" + n + ")")]) << n;
  }
  // Each defined slot's row (its own slope 1) vanishes at the start.
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  qrorb::kit::Int errors = 0;
  const auto jac = qrorb::test::twin_jacobian(m, x, errors);
  ASSERT_EQ(errors, 0);
  for (const char* slot : {"FLASH.LACTC(1)", "FLASH.LACTC(2)", "FLASH.LACTC(3)", "FLASH.RLOGK(1)", "FLASH.SENTH(1)",
                           "FLASH.SMVOL(1)"}) {
    const std::size_t v = at(labels, slot);
    std::size_t row = f.size();
    for (std::size_t r = 0; r < f.size() && row == f.size(); ++r)
      if (jac[r][v] == 1.0) row = r;
    ASSERT_LT(row, f.size()) << slot << " has no defining row";
    EXPECT_NEAR(f[row], 0.0, 1e-9 * (1.0 + std::fabs(x[v]))) << slot;
  }
  // The ions' activity coefficients of a brine of about 1 mol/kg: ln(gamma) below 0.
  EXPECT_LT(x[at(labels, "FLASH.LACTC(2)")], 0.0);

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  EXPECT_LT(member.x[at(labels, "FLASH.SFRAC(1)")], 0.0) << "the brine below saturation keeps its salt dissolved";
  EXPECT_NEAR(member.x[at(labels, "OUT.FLOW")], 100.0, 1e-9);
}

// At the two-liquid code the brine (water with its ions) forms one liquid: held from the host's
// start, the lone outlet's steps stay below a split of 0, where the block's rows are regular, and
// end with the second liquid a copy of the first at a split of 0 (every split above it holds the
// same equal liquids, a state no row isolates).
TEST_F(PumpBrineStart, TwoLiquidOutletSolvesWithTheSecondLiquidACopyOfTheFirstAtNoSplit) {
  const HarnessConfig hc = brine_pump("-2");
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = c.states.front().x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const std::vector<double>& x = member.x;
  EXPECT_LE(x[at(labels, "FLASH.VFRAC")], 0.0);
  EXPECT_GT(x[at(labels, "FLASH.VFRAC")], -1e-9);
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_NEAR(x[at(labels, "FLASH.VCOMP(" + n + ")")], x[at(labels, "FLASH.LCOMP(" + n + ")")], 1e-7) << n;
  }
  EXPECT_NEAR(x[at(labels, "OUT.FLOW")], 100.0, 1e-9);
}

// Behind one mixed inlet the mixing block and the outlet block are a liquid's blocks with the
// chemistry (code -1), which lay out no split: the host's start finds them by their liquid's flow
// and starts them from the inlet with the salt dissolved, as it starts a flashed outlet. Left at
// generic values (the liquid at 155 F, the salt's fraction above 0), the held pump stalled.
TEST_F(PumpBrineStart, LiquidBlocksBehindAMixedInletStartDissolvedAndTheHeldPumpSolves) {
  HarnessConfig hc = qrorb::test::word_config(
      "brine_mixed_inlet", "PUMP", "P1", {"WATER", "NA+", "CL-", "NACL(S)"},
      {"COMPONENTS=WATER,NA+,CL-,NACL(S)", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0",
       "STOICH=0,1,1,-1"},
      {"MIX=1"});
  hc.generic_values = qrorb::test::dilute_brine;
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.T", 300.0}, {"IN1.P", 100.0},   {"IN1.FLOW", 100.0},  {"IN1.DP", 0.0},
                   {"OUT.P", 150.0}, {"SPEED", 1.0},     {"REF_SPEED", 1.0},   {"SCALE", 1.0},
                   {"EFF", 0.75},    {"DRIVE_EFF", 0.75}};
  hc.fixed = {"IN1.*", "SPEED", "REF_SPEED", "SCALE", "EFF", "DRIVE_EFF", "OUT.P"};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double> x = c.states.front().x;
  for (const std::string block : {"MIX.FLASH.", "FLASH."}) {
    EXPECT_EQ(x[at(labels, block + "LTEMP")], 300.0) << block;
    EXPECT_EQ(x[at(labels, block + "LMOLE")], 100.0) << block;
    EXPECT_LT(x[at(labels, block + "SFRAC(1)")], 0.0) << block << ": the salt dissolved";
    EXPECT_EQ(x[at(labels, block + "LRCOMP(2)")], x[at(labels, block + "LCOMP(2)")]) << block;
  }
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  EXPECT_LT(member.x[at(labels, "FLASH.SFRAC(1)")], 0.0);
}

}  // namespace
