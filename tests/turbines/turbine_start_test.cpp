// A wet exhaust's start from its inlet: steam at 750 F and 600 psia let down to 15 psia (the
// design exhaust at 20 psia) at an efficiency of 80 %. Its isentropic exhausts lie at their
// inlets' entropy with the liquid the expansion condenses, the exhaust after the work between
// them and dry steam; each flash block holds both phases. Left at the inlet's state, every block
// is one phase beyond its boundary, where its split has no derivative.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "turbines/turbine_fixture.h"

namespace {

using qrorb::test::TurbineFixture;

class TurbineStart : public TurbineFixture {
 protected:
  // The inlet and the design inlet of the fractions given, let down to 15 psia (the design exhaust
  // to 20 psia) at 80 %, and the instance's start from there.
  void start_from(const std::vector<std::string>& words, const std::vector<std::pair<std::string, double>>& x,
                  double t_in = 750.0) {
    make(words);
    auto& t = *this;
    for (const auto& [label, v] : std::vector<std::pair<std::string, double>>{{"EFF", 80},
                                                                              {"DESIGN.T", t_in},
                                                                              {"DESIGN.P", 600},
                                                                              {"DESIGN.EXH.P", 20},
                                                                              {"IN.FLOW", 5550.8},
                                                                              {"IN.T", t_in},
                                                                              {"IN.P", 600},
                                                                              {"OUT.FLOW", 5550.8},
                                                                              {"OUT.P", 15}})
      t[label] = v;
    for (const auto& [name, v] : x) t["IN.X(" + name + ")"] = t["DESIGN.X(" + name + ")"] = v;
    // The inlet's enthalpy from the design inlet's row, the design inlet being the inlet.
    for (int i = 0; i < 2; ++i) t["DESIGN.H"] -= rows()[row(7)];
    t["IN.H"] = t["DESIGN.H"];
    for (const auto& [pos, v] : model->implied_start(state->x)) state->x[static_cast<std::size_t>(pos - 1)] = v;
  }
};

TEST_F(TurbineStart, WetExhaustStartsAtTheIsentropicAndActualExhausts) {
  start_from({"PHASE=0"}, {{"WATER", 1.0}});
  auto& t = *this;

  // Steam at 15 psia boils near 213 F (20 psia: 228 F); an isentropic drop from 750 F and
  // 600 psia leaves about a tenth of it liquid.
  EXPECT_NEAR(t["AISEN.T"], 213.0, 5.0);
  EXPECT_NEAR(t["DISEN.T"], 228.0, 5.0);
  const double ais = t["AISEN.FLASH.VFRAC"], dis = t["DISEN.FLASH.VFRAC"], out = t["FLASH.VFRAC"];
  EXPECT_GT(ais, 0.85);
  EXPECT_LT(ais, 0.95);
  EXPECT_GT(dis, 0.85);
  EXPECT_LT(dis, 0.95);
  // The work leaves less than the isentropic drop: a drier exhaust, still wet.
  EXPECT_GT(out, ais);
  EXPECT_LT(out, 1.0);
  EXPECT_NEAR(t["OUT.LIQFRAC"], 1.0 - out, 1e-12);
  // Its enthalpy drop is the efficiency's share of the isentropic one (within a tenth of a percent:
  // the split is read between the sides of the boiling point), the efficiency the one the default
  // curve asks (254 Btu/lb of a design drop of 305, scaled by 325 / 305): about 83 %.
  const double drop = t["IN.H"] - t["AISEN.H"];
  EXPECT_NEAR(t["EFF"], 83.0, 1.5);
  EXPECT_NEAR(t["IN.H"] - t["OUT.H"], t["EFF"] / 100.0 * drop, 1e-3 * std::abs(drop));
  // Every row of the start evaluates.
  rows();
  EXPECT_EQ(errors, 0);
}

// Water with methane in equal parts leaves the isentropic expansion at 180.7 F and 15 psia, just
// below its dew point there (182.8 F), 4 % of it liquid water: at 80 % the actual exhaust is a
// vapour above the dew point (an efficiency above 87 % would leave it wet). Its start lies between that state
// and the inlet, its drop the efficiency's share of the isentropic one: not of the half-and-half
// share a block of one phase starts with, which asked a drop no temperature of the expansion
// reaches and left the exhaust unplaced.
TEST_F(TurbineStart, VapourExhaustOfAMixtureStartsAfterTheWork) {
  start_from({"PHASE=0", "LIST=1,2"}, {{"WATER", 0.5}, {"METHANE", 0.5}});
  auto& t = *this;
  EXPECT_NEAR(t["AISEN.T"], 181.0, 5.0);
  EXPECT_GT(t["OUT.T"], t["AISEN.T"]);
  EXPECT_LT(t["OUT.T"], t["AISEN.T"] + 100.0);
  EXPECT_LT(t["OUT.H"], t["IN.H"]);
  rows();
  EXPECT_EQ(errors, 0);
}

// The exhaust lies where the power the curve asks takes it, not at the efficiency the host gave.
// Water with methane in equal parts drops 366 Btu/lb isentropically to 15 psia; to the design
// exhaust's 20 psia about 21 Btu/lb less (the integral of v dP at the inlet's entropy, the design
// isentropic exhaust wet just below its dew point near 195 F): 345 Btu/lb. A curve asking 319
// Btu/lb is then about 92 % of the design drop, past the 87 % at which the exhaust reaches its dew
// point at 15 psia (182.8 F). Started at the 80 % given, the exhaust lay above the dew point, a
// vapour where the answer is wet. The power factor is the ratio of the two drops: a design
// exhaust placed on the vapour's side of its dew point (a vapour held below it) drops less and
// asks a larger factor and efficiency.
TEST_F(TurbineStart, ExhaustStartsAtTheEfficiencyTheCurveAsks) {
  start_from({"PHASE=0", "LIST=1,2", "COEF=0,0.125,0,0"}, {{"WATER", 0.5}, {"METHANE", 0.5}});
  auto& t = *this;
  EXPECT_NEAR(t["PFACTOR"], 366.0 / 345.0, 0.02);
  EXPECT_NEAR(t["EFF"], 92.3, 1.0);
  EXPECT_LT(t["OUT.T"], 182.8);
  EXPECT_GT(t["OUT.T"], t["AISEN.T"]);
  EXPECT_GT(t["DISEN.T"], t["AISEN.T"]);
  // The power rows hold at the start: the curve's power at the inlet's mass rate, the actual power
  // its factor's share, the brake power that less the bias.
  const std::vector<double> f = rows();
  for (int r : {1, 3, 5}) EXPECT_NEAR(f[row(r)], 0.0, 1e-6 * std::abs(t["PACTUAL"])) << "row " << r;
  EXPECT_EQ(errors, 0);
}

// Steam from 1050 F let down to 15 psia leaves its isentropic expansion about 1 % liquid: inside
// the boiling jump, its flash block's split held off the switch at 1 (0.98). The isentropic
// exhaust's enthalpy the power-factor row reads is the one placed with that split, and the curve's
// factor is made from it: the row holds at the start (made from the unheld split's enthalpy, the
// factor started off the row by the difference).
TEST_F(TurbineStart, NearlyDryIsentropicExhaustStartsOnItsPowerFactorRow) {
  start_from({"PHASE=0"}, {{"WATER", 1.0}}, 1050.0);
  auto& t = *this;
  EXPECT_NEAR(t["AISEN.FLASH.VFRAC"], 0.98, 1e-12);
  const std::vector<double> f = rows();
  EXPECT_EQ(errors, 0);
  EXPECT_NEAR(f[row(2)], 0.0, 1e-9 * std::abs(t["IN.H"] - t["AISEN.H"]));
}

}  // namespace
