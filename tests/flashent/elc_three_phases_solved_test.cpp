// The flash with entrainment at code 3 with the electrolyte formulation over a brine with methane
// and propane: vapour, a propane-rich liquid and the brine coexist at 300 K and 20 bar (two
// hydrocarbons make the three phases a region of T and P, not a line), and a host solves the
// block from a rough start with the inlet held; its balances close.
//
// At that solution the brine's fugacity coefficients of methane and propane are near 5e4 and 4e5.
// They do not depend on the ions' fractions (the cubic takes the ion-free composition), so moving
// an ion's fraction moves their rows by rounding only, some tens of units in the last place of
// the coefficient; the twin's slope there is the difference bridge's one-sided quotient of that
// rounding over its step (1e-6 of the fraction), which central differences at other steps see
// as 0 or as other rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/harness_checks.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kInletHeld = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*"};

HarnessConfig brine_with_light_hydrocarbons() {
  HarnessConfig c = qrorb::test::word_config("electrolyte_three_phases_light", "FLASHENT", "FE1",
                                             {"WATER", "NA+", "CL-", "NACL(S)", "METHANE", "PROPANE"}, {},
                                             {"PHASE=3", "COMPONENTS=1,2,3,4,5,6", "CLASSES=1,3,3,4,1,1",
                                              "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0",
                                              "STOICH=0,1,1,-1,0,0", "SALT_DEST=1", "TUNIT=K", "PUNIT=Pa"});
  c.states = "flashent/elc_host_vlw_light.states";
  return c;
}

std::size_t position(const std::vector<std::string>& labels, const std::string& label) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return i;
  ADD_FAILURE() << "no variable " << label;
  return 0;
}

// The block solved from the start on file with the inlet held.
struct Solved {
  std::vector<std::string> labels;
  std::vector<double> x;
  bool converged = false;
};

Solved solve_held(qrorb::test::Configured c) {
  Solved s;
  s.labels = c.instance->labels();
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m = sheet.add(std::move(c.instance));
  m.x = c.states.front().x;
  auto stacked = sheet.stack({&m});
  for (std::size_t v = 0; v < m.labels.size(); ++v)
    for (std::string word : kInletHeld) {
      const bool prefix = word.back() == '*';
      if (prefix) word.pop_back();
      if (prefix ? m.labels[v].rfind(word, 0) == 0 : m.labels[v] == word) stacked.system.fixed[v] = true;
    }
  std::vector<double> x = stacked.x;
  s.converged = qrorb::host::solve_newton(stacked.system, x).outcome == qrorb::host::NewtonOutcome::converged;
  sheet.scatter(stacked, x);
  s.x = m.x;
  return s;
}

TEST(ElectrolyteThreePhases, BrineWithMethaneAndPropaneSolvesWithTheInletHeld) {
  const HarnessConfig hc = brine_with_light_hydrocarbons();
  {
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    std::string why_not;
    qrorb::test::check_balances(hc, c, kInletHeld, why_not);
    EXPECT_EQ(why_not, "");
  }
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const Solved s = solve_held(std::move(c));
  ASSERT_TRUE(s.converged);
  auto at = [&](const std::string& label) { return s.x[position(s.labels, label)]; };
  // Three phases, each of its own kind: a vapour of the two hydrocarbons, a propane-rich liquid
  // in the water slot, the brine in the liquid slot holding the dissolved gases at traces.
  EXPECT_GT(at("FLASH.VFRAC"), 0.01);
  EXPECT_GT(at("FLASH.LFRAC"), 0.5);
  EXPECT_GT(at("FLASH.WFRAC"), 0.01);
  EXPECT_GT(at("VAP.X(METHANE)") + at("VAP.X(PROPANE)"), 0.99);
  EXPECT_GT(at("WAT.X(PROPANE)"), 0.8);
  EXPECT_GT(at("FLASH.LCOMP(1)"), 0.9);
  for (const char* gas : {"FLASH.LCOMP(5)", "FLASH.LCOMP(6)"}) {
    EXPECT_GT(at(gas), 1e-8) << gas;
    EXPECT_LT(at(gas), 1e-4) << gas;
  }
  EXPECT_LT(at("FLASH.SFRAC(1)"), 0.0) << "the salt stays dissolved";
}

TEST(ElectrolyteThreePhases, DissolvedGasFugacityCoefficientsMoveWithTheIonsByRoundingOnly) {
  const Solved s = solve_held(qrorb::test::configure(brine_with_light_hydrocarbons()));
  ASSERT_TRUE(s.converged);
  qrorb::test::Configured c = qrorb::test::configure(brine_with_light_hydrocarbons());
  ASSERT_EQ(c.errors, 0);
  qrorb::kit::Instance& m = *c.instance;
  const auto neq = static_cast<std::size_t>(m.sizes().neq);
  qrorb::kit::Int errors = 0;
  const auto jac = qrorb::test::twin_jacobian(m, s.x, errors);
  ASSERT_EQ(errors, 0);
  std::vector<double> f0(neq), f(neq);
  ASSERT_EQ(m.residuals(s.x.data(), f0.data()), 0);
  for (const char* coefficient : {"FLASH.LFUGC(5)", "FLASH.LFUGC(6)"}) {
    SCOPED_TRACE(coefficient);
    // The row that defines the coefficient: its own slope 1.
    const std::size_t v = position(s.labels, coefficient);
    std::size_t row = neq;
    for (std::size_t r = 0; r < neq && row == neq; ++r)
      if (jac[r][v] == 1.0) row = r;
    ASSERT_LT(row, neq);
    const double phi = s.x[v];
    ASSERT_GT(phi, 1e4);
    const double rounding = 1e-13 * phi;  // some hundreds of units in the last place
    for (const char* ion : {"FLASH.LCOMP(2)", "FLASH.LCOMP(3)"}) {
      SCOPED_TRACE(ion);
      const std::size_t i = position(s.labels, ion);
      for (double h : {1e-4, -1e-4, 1e-6, 1e-8}) {
        std::vector<double> x = s.x;
        x[i] += h;
        ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
        EXPECT_LE(std::fabs(f[row] - f0[row]), rounding) << "step " << h;
      }
      // The bridge's quotient: that rounding over its step.
      EXPECT_LE(std::fabs(jac[row][i]) * 1e-6 * s.x[i], rounding);
    }
  }
}

}  // namespace
