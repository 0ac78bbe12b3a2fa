// Where an adiabatic change of pressure leaves a stream (kit::adiabatic_end): the ideal end at
// the inlet's entropy, the actual end at its share of the ideal enthalpy change, a split stream's
// properties its phases' by share; none where no temperature meets the inlet's entropy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/adiabatic_end.h"
#include "kit/thermo_defaults.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class AdiabaticEnd : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "ETHANE", "PROPANE", "WATER"});
  }
  const std::vector<Int> ids{1, 2, 3, 4};
  const std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 4);  // F and psia
  const std::vector<double> z = std::vector<double>(4, 0.25);

  std::pair<double, double> props(Int code, double t, double p) const {
    Int err = 0;
    const auto hs = qrorb::kit::stream_enthalpy_entropy(opt, ids, z, code, t, p, err);
    EXPECT_EQ(err, 0);
    return hs;
  }
};

// A quarter each of methane, ethane, propane and water, let down from 300 F and 870 psia to 290
// psia, or (a liquid at 80 F) pumped from 290 to 870 psia.
TEST_F(AdiabaticEnd, EndsAtTheInletsEntropyAndTheShareOfItsChange) {
  struct Case {
    std::string name;
    Int from, to;
    double t_in, p_in, p_out, share;
  };
  for (const Case& c : std::vector<Case>{{"vapour expansion", 1, 1, 300.0, 870.0, 290.0, 0.75},
                                         {"split expansion", 1, 0, 300.0, 870.0, 290.0, 0.75},
                                         {"ideal expansion", 1, 0, 300.0, 870.0, 290.0, 1.0},
                                         {"liquid compression", -1, -1, 80.0, 290.0, 870.0, 1.0 / 0.75}}) {
    SCOPED_TRACE(c.name);
    const auto [h_in, s_in] = props(c.from, c.t_in, c.p_in);
    const auto e = qrorb::kit::adiabatic_end(opt, ids, z, c.to, h_in, s_in, c.p_out, c.share, c.t_in);
    ASSERT_TRUE(e.has_value());
    EXPECT_NEAR(props(c.to, e->t_ideal, c.p_out).second, s_in, 1e-6 * std::fabs(s_in));
    EXPECT_NEAR(props(c.to, e->t_ideal, c.p_out).first, e->h_ideal, 1e-9 * std::fabs(h_in));
    EXPECT_NEAR(props(c.to, e->t, c.p_out).first, e->h, 1e-6 * std::fabs(h_in));
    EXPECT_NEAR(e->h - h_in, c.share * (e->h_ideal - h_in), 1e-9 * std::fabs(h_in));
    if (c.share == 1.0) EXPECT_NEAR(e->t, e->t_ideal, 1e-3);
    // An expansion cools, a compression warms, the losses warm the actual end above the ideal one.
    EXPECT_EQ(e->t < c.t_in, c.p_out < c.p_in);
    if (c.share != 1.0) EXPECT_GT(e->t, e->t_ideal);
  }
}

// Water condensing on the way holds the split outlet far warmer than the vapour's call leaves it;
// a liquid leaves a compression barely warmer than it came.
TEST_F(AdiabaticEnd, CondensingWaterAndLiquidsAsTheyBehave) {
  const auto [h_gas, s_gas] = props(1, 300.0, 870.0);
  const auto vapour = qrorb::kit::adiabatic_end(opt, ids, z, 1, h_gas, s_gas, 290.0, 0.75, 300.0);
  const auto split = qrorb::kit::adiabatic_end(opt, ids, z, 0, h_gas, s_gas, 290.0, 0.75, 300.0);
  ASSERT_TRUE(vapour.has_value() && split.has_value());
  EXPECT_GT(split->t, vapour->t + 50.0);
  const auto [h_liq, s_liq] = props(-1, 80.0, 290.0);
  const auto pumped = qrorb::kit::adiabatic_end(opt, ids, z, -1, h_liq, s_liq, 870.0, 1.0 / 0.75, 80.0);
  ASSERT_TRUE(pumped.has_value());
  EXPECT_GT(pumped->t, 80.0);
  EXPECT_LT(pumped->t, 90.0);
}

// A liquid-coded outlet of a feed with water let down from 300 F and 870 psia to 290 psia: the
// call switches from its liquid root to the vapour root near 135.3 F, its enthalpy jumping by some
// 4000 Btu/lbmol. An actual end inside the jump (here at nearly three times the ideal change) is met
// by no temperature: the one given is that of the jump, its enthalpy on neither side.
TEST_F(AdiabaticEnd, InsideAOnePhaseCallsJumpTheJumpsTemperature) {
  const auto [h, s] = props(1, 300.0, 870.0);
  const auto e = qrorb::kit::adiabatic_end(opt, ids, z, -1, h, s, 290.0, 2.9, 300.0);
  ASSERT_TRUE(e.has_value());
  const double below = props(-1, e->t - 1e-3, 290.0).first, above = props(-1, e->t + 1e-3, 290.0).first;
  EXPECT_NEAR(e->t, 135.3, 0.1);
  EXPECT_LT(below, e->h - 1000.0);
  EXPECT_GT(above, e->h + 1000.0);
}

// An entropy no temperature above absolute zero gives: no end, not a temperature out of range.
TEST_F(AdiabaticEnd, NoneWhereNoTemperatureMeetsTheEntropy) {
  const auto [h, s] = props(1, 300.0, 870.0);
  EXPECT_FALSE(qrorb::kit::adiabatic_end(opt, ids, z, 1, h, s - 1e4, 290.0, 0.75, 300.0).has_value());
}

}  // namespace
