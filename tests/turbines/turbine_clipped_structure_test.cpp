// The turbine's three flash blocks (the exhaust's and both isentropic exhausts'), whose embedded
// flash clips each split at 0 and 1: the structure a host probes at the start holds every state
// the splits reach (support/clipped_structure_check.h). Steam's exhaust superheated or
// subcooled leaves its splits past a clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class TurbineClippedStructure : public HostFixture {};

TEST_F(TurbineClippedStructure, StructureFromTheStartHoldsEveryStateTheSplitsReach) {
  const std::vector<std::string> components = {"WATER"};
  start_harness_host(components);
  for (const char* gland : {"GLAND=1", "GLAND=0"}) {
    SCOPED_TRACE(gland);
    const HarnessConfig c = word_config("clipped_structure", "TURB", "T1", components, {"LIST=1", "PHASE=0"},
                                        {gland, "COEF=0,0.096,0,0"});
    expect_clipped_structure_holds(c, "T1", {"FLASH.VFRAC", "DISEN.FLASH.VFRAC", "AISEN.FLASH.VFRAC"}, {}, {0.0},
                                   true);
    expect_blocks_probed_together_reach_each_alone(c, "T1", true);
  }
}

// Water at the two-liquid code: each block's two sides are the one liquid root, their entropies
// equal, and the isentropic exhausts' entropy rows had moved with the split by the rounding of
// both sides weighed (an entry the twin, exact, does not have).
TEST_F(TurbineClippedStructure, OneLiquidOnBothSidesHoldsEveryStateTheSplitsReach) {
  const std::vector<std::string> components = {"WATER"};
  start_harness_host(components);
  const HarnessConfig c = word_config("clipped_structure", "TURB", "T1", components, {"LIST=1", "PHASE=-2"}, {});
  expect_clipped_structure_holds(c, "T1", {"FLASH.VFRAC", "DISEN.FLASH.VFRAC", "AISEN.FLASH.VFRAC"}, {}, {0.0}, true);
}

}  // namespace
}  // namespace qrorb::test
