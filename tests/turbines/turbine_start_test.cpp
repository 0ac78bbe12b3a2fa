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

class TurbineStart : public TurbineFixture {};

TEST_F(TurbineStart, WetExhaustStartsAtTheIsentropicAndActualExhausts) {
  make({"PHASE=0"});
  auto& t = *this;
  for (const auto& [label, v] : std::vector<std::pair<std::string, double>>{{"EFF", 80},
                                                                            {"DESIGN.T", 750},
                                                                            {"DESIGN.P", 600},
                                                                            {"DESIGN.X(WATER)", 1},
                                                                            {"DESIGN.EXH.P", 20},
                                                                            {"IN.FLOW", 5550.8},
                                                                            {"IN.T", 750},
                                                                            {"IN.P", 600},
                                                                            {"IN.X(WATER)", 1},
                                                                            {"OUT.FLOW", 5550.8},
                                                                            {"OUT.P", 15}})
    t[label] = v;
  // The inlet's enthalpy from the design inlet's row, the design inlet being the inlet.
  for (int i = 0; i < 2; ++i) t["DESIGN.H"] -= rows()[row(7)];
  t["IN.H"] = t["DESIGN.H"];

  for (const auto& [pos, v] : model->implied_start(state->x)) state->x[static_cast<std::size_t>(pos - 1)] = v;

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
  // the split is read between the sides of the boiling point).
  const double drop = t["IN.H"] - t["AISEN.H"];
  EXPECT_NEAR(t["IN.H"] - t["OUT.H"], 0.8 * drop, 1e-3 * std::abs(drop));
  // Every row of the start evaluates.
  rows();
  EXPECT_EQ(errors, 0);
}

}  // namespace
