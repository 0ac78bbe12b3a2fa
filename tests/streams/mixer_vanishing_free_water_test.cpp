// The mixer's liquid outlet with free water on the extended path, held by its feeds and duty where
// the liquid dissolves all the water: the clipped rows' root has no free water, the liquid fraction
// past 1 and the free water's sum below 1 (the water's activity against pure water). Its structure,
// probed at a start inside the clip, lacked the liquid fraction's one row past it, and Newton's
// step across the clip met a singular Jacobian.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/options.h"
#include "qrorb/host_solver.hpp"
#include "streams/mixer_start_fixture.h"
#include "support/held_solve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class MixerVanishingFreeWater : public HostFixture {};

TEST_F(MixerVanishingFreeWater, LiquidTakingAllTheWaterSolvesWithoutFreeWater) {
  for (const char* solid : {"SOLID=1,2", "SOLID=1"}) {
    SCOPED_TRACE(solid);
    std::optional<StartedInstance> started;
    ASSERT_NO_FATAL_FAILURE(start_free_water_mixer({"LISTS=1,2,3;2,1;1,2,3"}, {solid}, started));
    auto& [instance, s] = *started;
    const host::NewtonResult r = solve_held(std::move(instance), s.x, {"IN*", "!IN2.DP", "Q_DUTY"});
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    // A sixth of the outlet water, all of it in the liquid; the free water none, its sum the
    // water's activity below saturation.
    EXPECT_NEAR(s["FLASH.LMOLE"], s["OUT.FLOW"], 1e-9 * s["OUT.FLOW"]);
    EXPECT_NEAR(s["FLASH.WMOLE"], 0.0, 1e-9 * s["OUT.FLOW"]);
    EXPECT_NEAR(s["FLASH.LCOMP(3)"], s["OUT.X(WATER)"], 1e-9);
    EXPECT_GT(s["FLASH.LFRAC"], 1.0);
    EXPECT_LT(s["FLASH.WSUM"], 1.0);
    EXPECT_NEAR(s["FLASH.LFRAC"] - 1.0, 1.0 - s["FLASH.WSUM"], 1e-9);
  }
}

// A host probes the structure once, at the state it starts from. Started from the root above (the
// liquid fraction past 1), the structure must still hold what the Jacobian writes once the solve
// brings the free water back (the fraction inside its clip) or takes the liquid away (below 0).
TEST_F(MixerVanishingFreeWater, StructureProbedPastTheClipHoldsTheOtherSides) {
  std::optional<StartedInstance> started;
  ASSERT_NO_FATAL_FAILURE(start_free_water_mixer({"LISTS=1,2,3;2,1;1,2,3"}, {"SOLID=1,2"}, started));
  auto& [instance, s] = *started;
  kit::Int errors = 0;
  s["FLASH.LFRAC"] = 1.154;
  auto probed = instance->probed_structure(s.x, errors);
  std::sort(probed.begin(), probed.end());
  for (double lfrac : {0.5, 1.154, -0.1}) {
    SCOPED_TRACE(lfrac);
    s["FLASH.LFRAC"] = lfrac;
    for (const auto& entry : probed_outside(*instance, probed, s.x))
      ADD_FAILURE() << "row " << entry.first << ", " << s.labels[static_cast<std::size_t>(entry.second - 1)]
                    << " not in the structure";
  }
}

}  // namespace
}  // namespace qrorb::test
