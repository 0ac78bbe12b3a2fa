// The turbine's rows: the power and efficiency rows against their equations written out at a state of
// distinct values, the gland stream drawn at inlet conditions, the liquid-fraction row with the
// vapour fraction clipped to [0, 1] and its derivative at the clip's ends.
#include <cmath>

#include "kit/declared_words.h"
#include "kit/reference.h"
#include "support/instance_harness.h"
#include "turbines/turbine_fixture.h"

namespace {

using qrorb::test::TurbineFixture;

class TurbineRows : public TurbineFixture {
 public:
  void numbered() {
    for (std::size_t i = 0; i < state->x.size(); ++i) state->x[i] = 1.0 + 0.125 * static_cast<double>(i);
  }
};

TEST_F(TurbineRows, PowerAndEfficiencyRows) {
  // kW and kg/h: the factors of the units they make.
  const double fe = 0.29307107, fm = 0.45359237;
  make({"GLAND=1", "MULT=1", "PDIFF=1", "PRATIO=1", "COEF=1,2,3,4", "ENERGYFAC=0.29307107", "MASSFAC=0.45359237"});
  numbered();
  auto& t = *this;
  const auto f = rows();
  EXPECT_EQ(errors, 0);
  const double m = t["IN.MASS"];
  EXPECT_NEAR(f[row(1)], t["PDESIGN"] - (1 + 2 * m + 3 * m * m + 4 * m * m * m), 1e-9);
  EXPECT_NEAR(f[row(2)], t["PFACTOR"] * (t["DESIGN.H"] - t["DISEN.H"]) - (t["IN.H"] - t["AISEN.H"]), 1e-12);
  EXPECT_NEAR(f[row(3)], t["PACTUAL"] - t["PFACTOR"] * t["PDESIGN"], 1e-12);
  EXPECT_NEAR(f[row(4)], fe * t["OUT.FLOW"] * (t["OUT.H"] - t["IN.H"]) + t["LOSSES"] + t["BRAKE"], 1e-12);
  EXPECT_NEAR(f[row(5)], t["MULT"] * t["BRAKE"] - t["BIAS"] - t["PACTUAL"], 1e-12);
  EXPECT_NEAR(f[row(6)], t["EFF"] * (t["IN.H"] - t["AISEN.H"]) + 100 * (t["OUT.H"] - t["IN.H"]), 1e-12);
  EXPECT_NEAR(f[row(7)], t["OUT.P"] - t["DPRES"] - t["IN.P"], 1e-12);
  EXPECT_NEAR(f[row(8)], t["OUT.P"] - t["PRATIO"] * t["IN.P"], 1e-12);
  // The gland stream after the design inlet (2 rows), the reference state (3) and the inlet
  // entropy (1): mass rate from water's molecular weight (data/components.csv), then the inlet's
  // temperature, pressure, enthalpy, volume and composition.
  EXPECT_NEAR(f[row(15)], t["GLAND.MASS"] - 18.015 * t["GLAND.FLOW"] * fm, 2e-3 * t["GLAND.FLOW"]);
  EXPECT_NEAR(f[row(16)], t["GLAND.T"] - t["IN.T"], 1e-12);
  EXPECT_NEAR(f[row(20)], t["GLAND.X(WATER)"] - t["IN.X(WATER)"], 1e-12);
  // The exhaust's molar flow is the inlet's less the gland's.
  EXPECT_NEAR(f[row(22)], t["OUT.FLOW"] - t["IN.FLOW"] + t["GLAND.FLOW"], 1e-12);
}

// Without COEF the design curve is the one the reference prints as COEF's default: the same row
// as that curve given.
TEST_F(TurbineRows, WithoutCoefTheCurveItsReferencePrints) {
  const qrorb::kit::WordDoc* coef = qrorb::kit::find_declaration(qrorb::kit::find_reference("TURB")->words, "COEF");
  ASSERT_NE(coef, nullptr);
  make({"COEF=" + coef->fallback});
  numbered();
  const double given = rows()[row(1)];
  make({});
  numbered();
  EXPECT_EQ(rows()[row(1)], given);
  EXPECT_NEAR(given, (*this)["PDESIGN"] - 0.1 * (*this)["IN.MASS"], 1e-9);
}

TEST_F(TurbineRows, LiquidFractionOfTheClippedVapourFraction) {
  // An expander of water with a two-phase exhaust: the liquid-fraction row follows the exhaust's
  // mass and molar rows, its two reserved rows and its composition row.
  constexpr int kLiquidRow = 18;
  struct Case {
    double vf, row, slope;  // vapour fraction, row at LIQFRAC 0.25, d row / d VFRAC
  };
  for (const Case c : {Case{-0.2, 0.25 - 1.0, 0.0}, Case{0.4, 0.25 - 0.6, 1.0}, Case{1.3, 0.25, 0.0},
                       Case{1.0, 0.25, 0.5}, Case{0.0, 0.25 - 1.0, 0.5}}) {
    SCOPED_TRACE(c.vf);
    make({"GLAND=0", "PHASE=0"});
    (*this)["FLASH.VFRAC"] = c.vf, (*this)["OUT.LIQFRAC"] = 0.25;
    const auto f = rows();
    EXPECT_NEAR(f[row(kLiquidRow)], c.row, 1e-15);
    qrorb::kit::Int err = 0;
    const auto jac = qrorb::test::twin_jacobian(*model, state->x, err);
    EXPECT_EQ(jac[row(kLiquidRow)][static_cast<std::size_t>(state->position("FLASH.VFRAC") - 1)], c.slope);
  }
}

}  // namespace
