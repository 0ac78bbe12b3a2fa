// Three phases of benzene, toluene and water whose phases fall onto one root of the equation of
// state, solved from the start a host makes from the feed with the feed held. Far above their
// bubble point the vapour the block carries is the dense liquid's twin (the same molar volume and
// fugacity coefficients); past their dew point the hydrocarbon liquid is the gas's twin; and the
// water-rich liquid's substitution can walk it onto the hydrocarbon liquid's root. The start
// decides which slot the feed lands in. Started with the feed in the vapour slot, a dense feed
// converged at once to a "vapour" outlet holding the whole feed at a liquid's molar volume (VFRAC
// 1); a gas, or the hydrocarbon liquid, had started and solved in the water-rich liquid's slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace {

struct DensePoint {
  const char* form;
  std::vector<double> z;  // benzene, toluene, water
  double t, p;            // F, psia
};

std::map<std::string, double> dense_by_label(const std::vector<std::string>& labels, const std::vector<double>& x) {
  std::map<std::string, double> m;
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) m[labels[i]] = x[i];
  return m;
}

// A point's block started from its feed (held, 1 lbmol/hr) and solved by the host's Newton method.
struct DenseSolve {
  std::map<std::string, double> start, solved;
  qrorb::host::NewtonResult result;
};

DenseSolve dense_solve(const DensePoint& pt) {
  const std::vector<std::string> names = {"BENZENE", "TOLUENE", "WATER"};
  qrorb::test::HarnessConfig c = qrorb::test::word_config(
      "dense", "FLASHENT", "FE1", names, {}, {"COMPONENTS=BENZENE,TOLUENE,WATER", std::string("FORM=") + pt.form,
                                              "PHASE=3"});
  c.inlet_start = true;
  c.generated = 0;
  c.generic_values = [&pt, &names](const std::vector<std::string>& labels, std::vector<double>& x) {
    for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
      if (labels[i] == "IN1.T") x[i] = pt.t;
      if (labels[i] == "IN1.P") x[i] = pt.p;
      if (labels[i] == "IN1.FLOW") x[i] = 1.0;
      for (std::size_t k = 0; k < names.size(); ++k)
        if (labels[i] == "IN1.X(" + names[k] + ")") x[i] = pt.z[k];
      if (labels[i].rfind("FLASH.SLACK", 0) == 0) x[i] = 0.0;
    }
  };
  c.fixed = {"IN1*", "!IN1.H", "!IN1.V"};
  qrorb::test::Configured cf = qrorb::test::configure(c);
  EXPECT_EQ(cf.errors, 0);
  DenseSolve out;
  if (!cf.instance || cf.states.empty()) return out;
  const std::vector<std::string> labels = cf.instance->labels();
  std::vector<double> x = cf.states.front().x;
  out.start = dense_by_label(labels, x);
  out.result = qrorb::test::solve_held(std::move(cf.instance), x, c.fixed);
  out.solved = dense_by_label(labels, x);
  return out;
}

::testing::Message dense_trace(const DensePoint& pt) {
  return ::testing::Message() << pt.form << " " << pt.z[0] << "/" << pt.z[1] << "/" << pt.z[2] << " at " << pt.t
                              << " F, " << pt.p << " psia";
}

TEST(DenseLiquidSolved, FeedStartsAndSolvesInTheLiquidsNotTheVapour) {
  const std::vector<DensePoint> points = {
      {"COMPLEMENTARITY", {0.6, 0.3, 0.1}, 300.0, 600.0},   {"COMPLEMENTARITY", {0.6, 0.3, 0.1}, 300.0, 3000.0},
      {"COMPLEMENTARITY", {0.35, 0.22, 0.43}, 300.0, 1000.0}, {"COMPLEMENTARITY", {0.8, 0.15, 0.05}, 300.0, 1500.0},
      {"CLIPPED", {0.8, 0.15, 0.05}, 300.0, 1000.0},         {"CLIPPED", {0.35, 0.22, 0.43}, 450.0, 1500.0},
      // The water-rich liquid gone onto the liquid's root too (all three phases one): the feed had
      // gone whole to the vapour or the water-rich liquid by the rounding of sums that are all 0.
      {"CLIPPED", {0.6, 0.3, 0.1}, 350.0, 600.0},           {"CLIPPED", {0.8, 0.15, 0.05}, 350.0, 1000.0},
      {"COMPLEMENTARITY", {0.8, 0.15, 0.05}, 400.0, 2000.0}, {"COMPLEMENTARITY", {0.3, 0.3, 0.4}, 550.0, 1000.0},
      // The clipped form with the vapour the liquid's twin beside an absent water-rich liquid of
      // its own: the vapour's fraction had started 2e-15 below 0, and the first step was singular.
      {"CLIPPED", {0.6, 0.3, 0.1}, 300.0, 600.0},           {"CLIPPED", {0.35, 0.22, 0.43}, 300.0, 1500.0},
      // The same where the absent water-rich liquid's start needs steps of its own: its fractions
      // had started scaled to sum to 1, off its sums row, and the steps ended on the vapour's clip.
      {"CLIPPED", {0.8, 0.15, 0.05}, 300.0, 3000.0}};
  for (const DensePoint& pt : points) {
    SCOPED_TRACE(dense_trace(pt));
    DenseSolve s = dense_solve(pt);
    EXPECT_EQ(s.start["VAP.FLOW"], 0.0);
    EXPECT_NEAR(s.start["LIQ.FLOW"] + s.start["WAT.FLOW"], 1.0, 1e-12);
    ASSERT_EQ(s.result.outcome, qrorb::host::NewtonOutcome::converged) << s.result.message;
    EXPECT_NEAR(s.solved["VAP.FLOW"], 0.0, 1e-9);
    EXPECT_NEAR(s.solved["LIQ.FLOW"] + s.solved["WAT.FLOW"], 1.0, 1e-9);
    EXPECT_GT(s.solved["LIQ.FLOW"], 0.5);
  }
}

// Both forms state one equilibrium: where the clipped form's vapour is the liquid's twin it solves
// to the complementarity form's outlets.
TEST(DenseLiquidSolved, ClippedTwinSolvesToTheComplementarityFormsOutlets) {
  const DensePoint clipped{"CLIPPED", {0.6, 0.3, 0.1}, 300.0, 600.0};
  DensePoint slacks = clipped;
  slacks.form = "COMPLEMENTARITY";
  DenseSolve a = dense_solve(clipped), b = dense_solve(slacks);
  ASSERT_EQ(a.result.outcome, qrorb::host::NewtonOutcome::converged) << a.result.message;
  ASSERT_EQ(b.result.outcome, qrorb::host::NewtonOutcome::converged) << b.result.message;
  for (const char* outlet : {"VAP", "LIQ", "WAT"})
    for (const char* item : {".FLOW", ".T", ".H", ".X(BENZENE)", ".X(TOLUENE)", ".X(WATER)"}) {
      const std::string label = std::string(outlet) + item;
      EXPECT_NEAR(a.solved[label], b.solved[label], 1e-9 * std::max(1.0, std::fabs(b.solved[label]))) << label;
    }
}

// A liquid the split's substitution leaves on another phase's root holds nothing of its own: a
// hydrocarbon liquid on the gas's root (past the dew point), a water-rich liquid on the
// hydrocarbon liquid's. The feed starts and solves in the vapour (or the vapour and the liquid),
// the water-rich liquid's slot empty.
TEST(DenseLiquidSolved, LiquidOnAnotherPhasesRootStartsAbsent) {
  struct OneRootPoint {
    DensePoint pt;
    const char* holder;  // the outlet that holds most of the feed
  };
  const std::vector<OneRootPoint> points = {
      // Every phase on the gas's root (molar volume some 31 ft3/lbmol).
      {{"CLIPPED", {0.3, 0.3, 0.4}, 550.0, 300.0}, "VAP"},
      {{"COMPLEMENTARITY", {0.3, 0.3, 0.4}, 550.0, 600.0}, "VAP"},
      {{"COMPLEMENTARITY", {0.6, 0.3, 0.1}, 550.0, 600.0}, "VAP"},
      // The water-rich liquid on the hydrocarbon liquid's root, the vapour absent on a root of
      // its own.
      {{"CLIPPED", {0.8, 0.15, 0.05}, 350.0, 300.0}, "LIQ"},
      {{"COMPLEMENTARITY", {0.6, 0.3, 0.1}, 350.0, 300.0}, "LIQ"}};
  for (const OneRootPoint& c : points) {
    SCOPED_TRACE(dense_trace(c.pt));
    DenseSolve s = dense_solve(c.pt);
    const std::string holder = std::string(c.holder) + ".FLOW";
    EXPECT_EQ(s.start["WAT.FLOW"], 0.0);
    EXPECT_NEAR(s.start[holder], 1.0, 1e-12);
    ASSERT_EQ(s.result.outcome, qrorb::host::NewtonOutcome::converged) << s.result.message;
    EXPECT_NEAR(s.solved["WAT.FLOW"], 0.0, 1e-9);
    EXPECT_NEAR(s.solved[holder], 1.0, 1e-9);
  }
}

}  // namespace
