// The short-form pump started as a host starts it from its inlet alone (the inlet at 100 F and
// 50 psia, the outlet pressure, the efficiency, the speed and the scale given): the values its
// rows define follow from that state, so that the rows defining them vanish there, and the pump
// held as an engineer specifies it solves from it. From generic values of those variables the
// bilinear power rows lead Newton's method away and it stalls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

// Efficiency and head curves none, a cubic and a spline: the curves' rows are not the start's.
struct ShortCase {
  const char* label;
  std::vector<std::string> words;
  double flow;  // a flow that puts the curves near their rated flow, where they have one
};

HarnessConfig short_pump(const ShortCase& c) {
  HarnessConfig hc = qrorb::test::word_config(c.label, "PUMP", "P1", {"NHEXANE", "NHEPTANE"},
                                              {"COMPONENTS=NHEXANE,NHEPTANE", "FORM=0"}, c.words);
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN.T", 100.0}, {"IN.P", 50.0},     {"OUT.P", 100.0},       {"SPEED", 1.0},
                   {"SCALE", 1.0},  {"EFF", 75.0},      {"EFF.OFFSET", 0.0},    {"HEAD.OFFSET", 0.0},
                   {"IN.FLOW", c.flow}};
  hc.fixed = {"IN.*", "SPEED", "SCALE", "EFF", "OUT.P"};
  return hc;
}

class ShortPumpStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortPumpStart, DefinedValuesFollowFromTheInletAndTheHeldPumpSolves) {
  const HarnessConfig hc = short_pump(GetParam());
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::kit::Instance& m = *c.instance;
  const std::vector<double> x = c.states.front().x;
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  // Rows (two components): 1 mass flow, 2 volume flow, 5 pressure rise, 10 molecular weight,
  // 11 temperature rise, 12 pressure power, 15 head power.
  for (int row : {1, 2, 5, 10, 11, 12, 15})
    EXPECT_NEAR(f[static_cast<std::size_t>(row - 1)], 0.0, 1e-6) << "row " << row << " at the start";

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  EXPECT_LE(r.iterations, 10);
}

// The outlet's volume flow is the curves' flow: 0.8 of the liquid's molar volume of about
// 2 ft3/lbmol puts them at their rated flow.
INSTANTIATE_TEST_SUITE_P(Curves, ShortPumpStart,
                         ::testing::Values(ShortCase{"no_curves", {}, 100.0},
                                           ShortCase{"cubic_efficiency",
                                                     {"EFFFORM=1", "EFFCOEF=0.5,0.8,-0.6,0.1"},
                                                     0.4},
                                           ShortCase{"spline_head",
                                                     {"HEADFORM=-3", "HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5"},
                                                     0.4}),
                         [](const ::testing::TestParamInfo<ShortCase>& i) { return std::string(i.param.label); });

// The short form has no solid block: a SOLID word leaves its start as it is without one, also
// after a full-form pump with a solid has laid out its solid block (whose positions the short
// form's layout does not place). Started from those positions, the solid's flow, temperature and
// enthalpy landed on the short form's outlet stream and overrode its start.
TEST(ShortPumpStartWithASolid, StartsAsWithoutTheSolidWhateverThePumpLaidOutBefore) {
  qrorb::test::HarnessConfig full = qrorb::test::word_config(
      "full_solid", "PUMP", "P2", {"NHEXANE", "NHEPTANE"}, {"COMPONENTS=NHEXANE,NHEPTANE", "FORM=1", "SOLID=NHEPTANE"},
      {});
  auto laid_out = qrorb::test::configure(full);
  ASSERT_EQ(laid_out.errors, 0);
  ASSERT_FALSE(laid_out.instance->implied_start(laid_out.states.front().x).empty());

  auto plain = qrorb::test::configure(short_pump({"short_plain", {}, 100.0}));
  auto solid = qrorb::test::configure(short_pump({"short_solid", {"SOLID=NHEPTANE"}, 100.0}));
  ASSERT_EQ(plain.errors, 0);
  ASSERT_EQ(solid.errors, 0);
  ASSERT_EQ(plain.instance->labels(), solid.instance->labels());
  const std::vector<double> x = plain.states.front().x;
  (void)laid_out.instance->implied_start(laid_out.states.front().x);
  EXPECT_EQ(solid.instance->implied_start(x), plain.instance->implied_start(x));
}

}  // namespace
