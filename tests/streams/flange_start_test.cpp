// The flange's start: the ORB stream the FLOW form of model type SELVA completes, flashed at the
// state a host gives it, starts its flash block from the flash of that stream.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "kit/tp_flash.h"
#include "qrorb/host.hpp"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlangeStart : public HostFixture {};

TEST_F(FlangeStart, FlashedOrbOutletStartsItsFlashBlockFromItsFlash) {
  start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  HarnessConfig c = word_config("flow_form", "FLNG", "FL1", {"BENZENE", "TOLUENE", "PROPANE"},
                                {"FLTYPE=2", "PHASE=0", "LIST=1,2,3"}, {});
  kit::Int errors = 0;
  auto m = make_instance(c, "FL1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*m, 0.0);
  s["O.FLOW"] = 10.0, s["O.T"] = 150.0, s["O.P"] = 60.0;
  s["O.X(BENZENE)"] = 0.4, s["O.X(TOLUENE)"] = 0.3, s["O.X(PROPANE)"] = 0.3;
  LabelledState started(*m, 0.0);
  started.x = s.x;
  for (const auto& [pos, value] : m->implied_start(s.x)) started.x[static_cast<std::size_t>(pos - 1)] = value;
  const kit::TpSplit split = kit::tp_flash(*m->thermo_options(), {1, 2, 3}, {0.4, 0.3, 0.3}, 150.0, 60.0, errors);
  ASSERT_EQ(errors, 0);
  ASSERT_TRUE(split.converged && split.phase == 0) << "the state is no two-phase state";
  EXPECT_NEAR(started["FLASH.VFRAC"], split.vfrac, 1e-4);
  EXPECT_NEAR(started["FLASH.V.FLOW"] + started["FLASH.L.FLOW"], 10.0, 1e-9);
  const char* const names[] = {"BENZENE", "TOLUENE", "PROPANE"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string n = std::string("(") + names[i] + ")";
    EXPECT_NEAR(started["FLASH.V.X" + n], split.y[i], 1e-4) << n;
    EXPECT_NEAR(started["FLASH.L.X" + n], split.x[i], 1e-4) << n;
    EXPECT_GT(started["FLASH.V.FUGC" + n], 0.0) << n;
    EXPECT_GT(started["FLASH.L.FUGC" + n], 0.0) << n;
  }
  for (const char* t : {"FLASH.V.T", "FLASH.L.T"}) EXPECT_DOUBLE_EQ(started[t], 150.0) << t;
  EXPECT_NEAR(started["O.H"] * 10.0,
              started["FLASH.V.H"] * started["FLASH.V.FLOW"] + started["FLASH.L.H"] * started["FLASH.L.FLOW"],
              1e-6 * std::fabs(started["O.H"] * 10.0));
}

// At the two-liquid code the ORB stream of benzene, toluene, propane and water, given by the
// SELVA stream's component flows at 150 F and 2 bar, starts its second liquid as the water-rich
// liquid its water forms against the hydrocarbons, and solves from there holding the SELVA stream
// and the ORB temperature as a host converting it does.
TEST_F(FlangeStart, TwoLiquidOrbOutletSolvesFromTheWaterRichLiquidItForms) {
  const std::vector<std::string> names = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
  start_harness_host(names);
  HarnessConfig c = word_config("two_liquids", "FLNG", "FL1", names, {"FLTYPE=2", "PHASE=-2", "LIST=1,2,3,4"}, {});
  kit::Int errors = 0;
  kit::Flowsheet sheet;
  kit::Member& m = sheet.add(make_instance(c, "FL1", errors));
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*m.instance, 0.0);
  const double kmol_s[4] = {0.003, 0.003, 0.002, 0.002}, flow = 0.01, lbmol_h = flow * 3600.0 / 0.45359237;
  for (std::size_t i = 0; i < 4; ++i) {
    s["S.X(" + names[i] + ")"] = kmol_s[i];
    s["O.X(" + names[i] + ")"] = kmol_s[i] / flow;
  }
  s["S.FLOW"] = flow, s["S.P"] = 2.0e5, s["O.FLOW"] = lbmol_h, s["O.T"] = 150.0, s["O.P"] = 2.0e5 / 6894.757293168;
  m.x = s.x;
  for (const auto& [pos, value] : m.instance->implied_start(s.x)) m.x[static_cast<std::size_t>(pos - 1)] = value;
  LabelledState started(*m.instance, 0.0);
  started.x = m.x;
  EXPECT_GT(started["FLASH.V.X(WATER)"], 0.99) << "the second liquid starts as the water-rich one";
  EXPECT_NEAR(started["FLASH.V.FLOW"] + started["FLASH.L.FLOW"], lbmol_h, 1e-9 * lbmol_h);
  const host::NewtonResult r = solve_held(sheet, m, {"S.*", "DPRES", "DENTH", "!S.H", "O.T"});
  ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  LabelledState solved(*m.instance, 0.0);
  solved.x = m.x;
  // The water's share of the stream, less what dissolves in the hydrocarbons, is the second liquid.
  EXPECT_GT(solved["FLASH.VFRAC"], 0.1);
  EXPECT_LT(solved["FLASH.VFRAC"], 0.2);
  EXPECT_GT(solved["FLASH.V.X(WATER)"], 0.99);
  EXPECT_LT(solved["FLASH.L.X(WATER)"], 0.1);
}

}  // namespace
}  // namespace qrorb::test
