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
    EXPECT_NEAR(props(c.to, e->ideal.t, c.p_out).second, s_in, 1e-6 * std::fabs(s_in));
    EXPECT_NEAR(props(c.to, e->ideal.t, c.p_out).first, e->ideal.h, 1e-9 * std::fabs(h_in));
    EXPECT_NEAR(props(c.to, e->actual.t, c.p_out).first, e->actual.h, 1e-6 * std::fabs(h_in));
    EXPECT_NEAR(e->actual.h - h_in, c.share * (e->ideal.h - h_in), 1e-9 * std::fabs(h_in));
    if (c.share == 1.0) {
      EXPECT_NEAR(e->actual.t, e->ideal.t, 1e-3);
    }
    // An expansion cools, a compression warms, the losses warm the actual end above the ideal one.
    EXPECT_EQ(e->actual.t < c.t_in, c.p_out < c.p_in);
    if (c.share != 1.0) {
      EXPECT_GT(e->actual.t, e->ideal.t);
    }
    // No jump on the way: neither end is split between two sides.
    EXPECT_FALSE(e->ideal.split.has_value());
    EXPECT_FALSE(e->actual.split.has_value());
  }
}

// Steam let down from 750 F and 600 psia to 15 psia, where water boils at one temperature (near
// 215 F in these properties): the flashed stream's entropy and enthalpy jump there, and both ends
// lie inside the jump, about a tenth liquid at the inlet's entropy, less after the losses. Each
// end's split is the share of the jump its value takes between the liquid's side and the
// vapour's, its enthalpy the sides' weighed by it.
TEST_F(AdiabaticEnd, InsideABoilingComponentsJumpTheSplitBetweenItsSides) {
  const std::vector<Int> water{4};
  const std::vector<double> pure{1.0};
  auto side = [&](double t) {
    Int err = 0;
    const auto hs = qrorb::kit::stream_enthalpy_entropy(opt, water, pure, 0, t, 15.0, err);
    EXPECT_EQ(err, 0);
    return hs;
  };
  Int err = 0;
  const auto [h_in, s_in] = qrorb::kit::stream_enthalpy_entropy(opt, water, pure, 1, 750.0, 600.0, err);
  ASSERT_EQ(err, 0);
  const auto e = qrorb::kit::adiabatic_end(opt, water, pure, 0, h_in, s_in, 15.0, 0.8, 750.0);
  ASSERT_TRUE(e.has_value());
  ASSERT_TRUE(e->ideal.split.has_value());
  ASSERT_TRUE(e->actual.split.has_value());
  EXPECT_NEAR(e->ideal.t, 215.5, 1.0);
  EXPECT_NEAR(e->actual.t, e->ideal.t, 1e-3);
  EXPECT_GT(*e->ideal.split, 0.85);
  EXPECT_LT(*e->ideal.split, 0.95);
  EXPECT_GT(*e->actual.split, *e->ideal.split);
  EXPECT_LT(*e->actual.split, 1.0);
  const auto [h_liq, s_liq] = side(e->ideal.t - 1e-3);
  const auto [h_vap, s_vap] = side(e->ideal.t + 1e-3);
  EXPECT_GT(h_vap - h_liq, 1000.0);
  const double b = *e->ideal.split, a = *e->actual.split;
  EXPECT_NEAR(s_liq + b * (s_vap - s_liq), s_in, 1e-4 * std::fabs(s_in));
  EXPECT_NEAR(h_liq + b * (h_vap - h_liq), e->ideal.h, 1e-4 * std::fabs(h_in));
  EXPECT_NEAR(h_liq + a * (h_vap - h_liq), e->actual.h, 1e-4 * std::fabs(h_in));
  EXPECT_NEAR(e->actual.h - h_in, 0.8 * (e->ideal.h - h_in), 1e-9 * std::fabs(h_in));
}

// Methane's vapour at 14.696 psia, whose enthalpy passes its zero near 2156 F: an end at an
// enthalpy near that zero lies on a smooth property, no split between two sides. Its slope across
// the closed bracket had been read as a jump there (measured against the value, not the slope).
TEST_F(AdiabaticEnd, AnEndNearTheEnthalpysZeroIsNoJump) {
  const std::vector<Int> methane{1};
  const std::vector<double> pure{1.0};
  const std::vector<Int> one = qrorb::kit::default_thermo_options(1, 1);
  auto enthalpy = [&](double t, Int& err) {
    return qrorb::kit::stream_enthalpy_entropy(one, methane, pure, 1, t, 14.696, err).first;
  };
  for (const double h : {0.0, 10.0, -30.0}) {
    SCOPED_TRACE("enthalpy " + std::to_string(h));
    const auto e = qrorb::kit::end_at_enthalpy(enthalpy, -459.67, h, 1500.0);
    ASSERT_TRUE(e.has_value());
    EXPECT_NEAR(e->t, 2156.4, 2.0);
    EXPECT_FALSE(e->split.has_value()) << *e->split;
    Int err = 0;
    EXPECT_NEAR(enthalpy(e->t, err), h, 1e-3);
  }
}

// Water condensing on the way holds the split outlet far warmer than the vapour's call leaves it;
// a liquid leaves a compression barely warmer than it came.
TEST_F(AdiabaticEnd, CondensingWaterAndLiquidsAsTheyBehave) {
  const auto [h_gas, s_gas] = props(1, 300.0, 870.0);
  const auto vapour = qrorb::kit::adiabatic_end(opt, ids, z, 1, h_gas, s_gas, 290.0, 0.75, 300.0);
  const auto split = qrorb::kit::adiabatic_end(opt, ids, z, 0, h_gas, s_gas, 290.0, 0.75, 300.0);
  ASSERT_TRUE(vapour.has_value() && split.has_value());
  EXPECT_GT(split->actual.t, vapour->actual.t + 50.0);
  const auto [h_liq, s_liq] = props(-1, 80.0, 290.0);
  const auto pumped = qrorb::kit::adiabatic_end(opt, ids, z, -1, h_liq, s_liq, 870.0, 1.0 / 0.75, 80.0);
  ASSERT_TRUE(pumped.has_value());
  EXPECT_GT(pumped->actual.t, 80.0);
  EXPECT_LT(pumped->actual.t, 90.0);
}

// A liquid-coded outlet of a feed with water let down from 300 F and 870 psia to 290 psia: the
// call switches from its liquid root to the vapour root near 135.3 F, its enthalpy jumping by some
// 4000 Btu/lbmol. An actual end inside the jump (here at nearly three times the ideal change) is met
// by no temperature: the one given is that of the jump, its enthalpy on neither side.
TEST_F(AdiabaticEnd, InsideAOnePhaseCallsJumpTheJumpsTemperature) {
  const auto [h, s] = props(1, 300.0, 870.0);
  const auto e = qrorb::kit::adiabatic_end(opt, ids, z, -1, h, s, 290.0, 2.9, 300.0);
  ASSERT_TRUE(e.has_value());
  const double below = props(-1, e->actual.t - 1e-3, 290.0).first, above = props(-1, e->actual.t + 1e-3, 290.0).first;
  EXPECT_NEAR(e->actual.t, 135.3, 0.1);
  EXPECT_LT(below, e->actual.h - 1000.0);
  EXPECT_GT(above, e->actual.h + 1000.0);
  ASSERT_TRUE(e->actual.split.has_value());
  EXPECT_NEAR(below + *e->actual.split * (above - below), e->actual.h, 10.0);
}

// An entropy no temperature above absolute zero gives: no end, not a temperature out of range.
TEST_F(AdiabaticEnd, NoneWhereNoTemperatureMeetsTheEntropy) {
  const auto [h, s] = props(1, 300.0, 870.0);
  EXPECT_FALSE(qrorb::kit::adiabatic_end(opt, ids, z, 1, h, s - 1e4, 290.0, 0.75, 300.0).has_value());
}

}  // namespace
