// The vapour valve's start from its inlet: the auxiliaries of its vapour block take the values
// their rows give them (implied_start), so that the flow row starts on the branch the stated drop
// lies on. A valve whose drop ratio starts beyond Fk xTP, with Y not the choked branch's 2/3, sits
// across a jump of the flow row, where Newton's method stalls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness_checks.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class ValveStart : public HostFixture {};

// A vapour valve of characteristic 3 with a flat xT and no size, 20 psi below a vapour inlet of
// benzene, toluene and propane at 500 F and 100 psia, half open at Cv 7 of 50: its unchoked drop
// ratio 0.2 lies far below Fk xTP (about 0.54). The generic start of its auxiliaries (K about
// 0.5, XDP about 0.67) lies on the choked side.
HarnessConfig flat_xt_vapour() {
  HarnessConfig c = word_config("vapour_flat_xt", "VALVE", "V1", {"BENZENE", "TOLUENE", "PROPANE", "WATER"}, {},
                                {"PHASE=1", "TYPE=3", "XT=0,0.7,0;1,0.7,0", "SIZE=-1"});
  c.inlet_start = true;
  c.held_start = {{"IN.T", 500.0}, {"IN.P", 100.0}, {"DP", 20.0},      {"OUT.P", 80.0}, {"DPBIAS", 0.0},
                  {"DUTY", 0.0},   {"POS", 50.0},   {"POSBIAS", 0.0},  {"CVMAX", 50.0}, {"CV", 7.0},
                  {"IN.FLOW", 250.0}, {"MW", 77.0}, {"R", 0.5},        {"FP", 1.0},     {"KG", 0.0}};
  c.fixed = {"IN.T", "IN.P", "IN.H", "IN.V", "IN.X*", "DUTY", "DP", "DPBIAS", "POS", "POSBIAS", "CVMAX", "R", "KG"};
  c.generated = 0;
  return c;
}

TEST_F(ValveStart, VapourBlockStartsOnItsRowsAndTheUnchokedBranch) {
  const HarnessConfig hc = flat_xt_vapour();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0) << messages();
  ASSERT_FALSE(c.states.empty());
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  s.x = c.states.front().x;
  // The rows of the auxiliaries (the last ten but the characteristic's and the flow's) vanish.
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(s.x.data(), f.data()), 0) << messages();
  const std::size_t neq = f.size();
  for (std::size_t back : {9u, 6u, 5u, 4u, 3u, 2u, 1u, 0u})
    EXPECT_NEAR(f[neq - 1 - back], 0.0, 1e-9) << "row " << neq - back;
  EXPECT_NEAR(s["XDP"], 0.2, 1e-12);
  EXPECT_NEAR(s["XT"], 0.7, 1e-12);
  EXPECT_GT(s["K"], 1.0) << "the heat-capacity ratio of the outlet vapour";
  EXPECT_LT(s["XDP"], s["FK"] * s["XTP"]) << "the start lies on the choked branch";
}

TEST_F(ValveStart, VapourValveSolvesFromItsInlet) {
  const HarnessConfig hc = flat_xt_vapour();
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0) << messages();
  std::string why_not;
  check_balances(hc, c, hc.fixed, why_not);
  EXPECT_TRUE(why_not.empty()) << why_not;
}

}  // namespace
}  // namespace qrorb::test
