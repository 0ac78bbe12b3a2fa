// The example's instances (tools/examples/economics.case) solved together by the host's Newton
// method, and every solved value checked by its own arithmetic: the bias, plant value and
// weighted error of each measurement, the selector's outlets at s = 1.5, the gain model's
// outputs, the tiers, the utility's amounts and the stream prices' costs.
#include <gtest/gtest.h>

#include "economics/economics_fixture.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"

namespace qrorb::test {
namespace {

using kit::Int;

struct Spec {
  kit::Config config;
  std::vector<std::pair<std::string, double>> held;   // labels held at these values
  std::vector<std::pair<std::string, double>> start;  // free labels started here (else 0)
};

class EconomicsSolveTest : public HostFixture {};

TEST_F(EconomicsSolveTest, TheExamplesInstancesSolvedTogether) {
  start_harness_host(kEconomicsComponents);
  auto words = [](std::vector<std::string> w) { return kit::Options::parse(w); };
  const std::string example = std::string(QRORB_SOURCE_DIR) + "/tools/examples/economics";
  const std::vector<Spec> specs = {
      {{"MEAS", "MEAS1", example, words({"POOL=40"})},
       {{"SOURCE", 1},
        {"M1.V1", 180},
        {"M1.V2", 181},
        {"M1.V3", 179},
        {"M1.MODEL", 350},
        {"M1.MULT", 1},
        {"M1.WEIGHT", 0.5},
        {"M2.V1", 100},
        {"M2.V2", 98},
        {"M2.V3", 103},
        {"M2.MODEL", 95},
        {"M2.MULT", 1.02},
        {"M2.WEIGHT", 0.1}},
       {}},
      {{"MSRC", "SEL1", "", words({"N=3", "M=2", "LAYOUT=1"})},
       {{"S", 1.5}, {"VAL1_1", 10}, {"VAL1_2", 20}, {"VAL1_3", 40}, {"VAL2_1", 1}, {"VAL2_2", 2}, {"VAL2_3", 3}},
       {}},
      {{"LGM", "LGM1", "", words({"NU=2", "NY=2"})},
       {{"U1", 1}, {"U2", 2}, {"G1_1", 3}, {"G1_2", 4}, {"G2_1", 0.5}, {"G2_2", -1}, {"B1", -1}, {"B2", 2}},
       {}},
      {{"TIER", "TIER1", "", words({"N=2"})},
       {{"TOTAL", 300}, {"LIMIT1", 100}, {"LIMIT2", 250}},
       {{"TIER1", 90}, {"TIER2", 90}, {"TIER3", 90}}},
      {{"UTILITY", "UTIL1", "", words({"N=2", "MODE=2", "C=5,6,7"})},
       {{"FLOW1", 100},
        {"FLOW2", -50},
        {"SCALE", 1000},
        {"RATE", 5},
        {"DIVISOR", 2},
        {"X(BENZENE)", 0.2},
        {"X(TOLUENE)", 0.3},
        {"X(PROPANE)", 0.5}},
       {}},
      {{"STREAMPRICE", "SP1", "",
        words({"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3", "TABLE1=0.5,0.25,0.125", "TABLE2=2,3,4"})},
       {{"FLOW1", 10},
        {"FLOW2", 20},
        {"FLOW3", 30},
        {"FLOW4", 40},
        {"PRICE1", 1.5},
        {"PRICE2", 2.5},
        {"PRICE3", 3.5},
        {"PRICE4", 4.5},
        {"R3", 0.8},
        {"Z1_1", 0.4},
        {"Z1_2", 0.6},
        {"Z4_1", 0.2},
        {"Z4_2", 0.3},
        {"Z4_3", 0.5}},
       {}},
  };
  kit::Flowsheet sheet;
  std::vector<kit::Member*> members;
  for (const Spec& s : specs) {
    Int errors = 0;
    kit::Member& m = sheet.add(kit::make(s.config, errors));
    ASSERT_EQ(errors, 0) << s.config.name;
    for (const auto& [label, v] : s.held) m.x[static_cast<std::size_t>(m.position(label) - 1)] = v;
    for (const auto& [label, v] : s.start) m.x[static_cast<std::size_t>(m.position(label) - 1)] = v;
    members.push_back(&m);
  }
  auto stacked = sheet.stack(members);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    for (const auto& [label, v] : specs[i].held)
      stacked.system.fixed[offset + static_cast<std::size_t>(members[i]->position(label) - 1)] = true;
    offset += members[i]->labels.size();
  }
  std::vector<double> x = stacked.x;
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  sheet.scatter(stacked, x);

  auto at = [&](std::size_t i, const std::string& label) {
    return members[i]->x[static_cast<std::size_t>(members[i]->position(label) - 1)];
  };
  // Measurements: t = (350 - 32) / 1.8 C; bias = v - mu t, plant value t, E = w (v - t) or w (v - t)^2.
  const double t1 = (350.0 - 32.0) / 1.8, t2 = 95.0;
  EXPECT_NEAR(at(0, "M1.BIAS"), 180.0 - t1, 1e-9);
  EXPECT_NEAR(at(0, "M1.CALC"), t1, 1e-9);
  EXPECT_NEAR(at(0, "M1.ERROR"), 0.5 * (180.0 - t1), 1e-9);
  EXPECT_NEAR(at(0, "M2.BIAS"), 100.0 - 1.02 * t2, 1e-9);
  EXPECT_NEAR(at(0, "M2.CALC"), t2, 1e-9);
  EXPECT_NEAR(at(0, "M2.ERROR"), 0.1 * (100.0 - t2) * (100.0 - t2), 1e-9);
  // Selector at 1.5: weights 0.375, 0.75, -0.125.
  EXPECT_NEAR(at(1, "OUT1"), 0.375 * 10 + 0.75 * 20 - 0.125 * 40, 1e-12);
  EXPECT_NEAR(at(1, "OUT2"), 0.375 * 1 + 0.75 * 2 - 0.125 * 3, 1e-12);
  // Gains: y = b + G u.
  EXPECT_NEAR(at(2, "Y1"), -1 + 3 * 1 + 4 * 2, 1e-12);
  EXPECT_NEAR(at(2, "Y2"), 2 + 0.5 * 1 - 1 * 2, 1e-12);
  // Tiers of 300 at 100 and 250.
  EXPECT_NEAR(at(3, "TIER1"), 100, 1e-9);
  EXPECT_NEAR(at(3, "TIER2"), 150, 1e-9);
  EXPECT_NEAR(at(3, "TIER3"), 50, 1e-9);
  // Utility: y = |f| / a, c = b / a, z = |f| c, d = sum C x A / sum x A, v = |f| d / e.
  const double d = (5 * 0.2 + 6 * 0.3 + 7 * 0.5) / 1.0;
  EXPECT_NEAR(at(4, "SCALED1"), 0.1, 1e-12);
  EXPECT_NEAR(at(4, "SCALED2"), 0.05, 1e-12);
  EXPECT_NEAR(at(4, "SCALED_TOTAL"), 0.15, 1e-12);
  EXPECT_NEAR(at(4, "UNIT_RATE"), 0.005, 1e-12);
  EXPECT_NEAR(at(4, "CHARGE1"), 0.5, 1e-12);
  EXPECT_NEAR(at(4, "CHARGE2"), 0.25, 1e-12);
  EXPECT_NEAR(at(4, "CHARGE_TOTAL"), 0.75, 1e-12);
  EXPECT_NEAR(at(4, "FACTOR"), d, 1e-12);
  EXPECT_NEAR(at(4, "AMOUNT1"), 100 * d / 2, 1e-9);
  EXPECT_NEAR(at(4, "AMOUNT2"), 50 * d / 2, 1e-9);
  EXPECT_NEAR(at(4, "AMOUNT_TOTAL"), 150 * d / 2, 1e-9);
  // Stream prices: Y from the tables, Q = Y flow (or R flow), cost = price Q (or price flow).
  const double y1 = 0.4 * 0.5 + 0.6 * 0.25, y4 = 0.2 * 2 + 0.3 * 3 + 0.5 * 4;
  EXPECT_NEAR(at(5, "Y1"), y1, 1e-12);
  EXPECT_NEAR(at(5, "Q1"), y1 * 10, 1e-12);
  EXPECT_NEAR(at(5, "COST1"), 1.5 * y1 * 10, 1e-12);
  EXPECT_NEAR(at(5, "COST2"), 2.5 * 20, 1e-12);
  EXPECT_NEAR(at(5, "Q3"), 0.8 * 30, 1e-12);
  EXPECT_NEAR(at(5, "COST3"), 3.5 * 0.8 * 30, 1e-12);
  EXPECT_NEAR(at(5, "Y4"), y4, 1e-12);
  EXPECT_NEAR(at(5, "Q4"), y4 * 40, 1e-12);
  EXPECT_NEAR(at(5, "COST4"), 4.5 * y4 * 40, 1e-9);
}

}  // namespace
}  // namespace qrorb::test
