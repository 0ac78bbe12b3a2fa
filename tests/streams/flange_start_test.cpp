// The flange's start: the ORB stream the FLOW form of model type SELVA completes, flashed at the
// state a host gives it, starts its flash block from the flash of that stream.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/tp_flash.h"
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

}  // namespace
}  // namespace qrorb::test
