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

// Methane and ethane in equal parts let down from 750 F and 600 psia to 15 psia, far above their
// critical temperatures: each block's liquid lies on the vapour's root, every K-value is 1 within
// 1e-8, and the lookahead decides a phase absent from a Newton step of the split that is all
// rounding. Past a clip the blocks' rows then jump within a difference's step wherever a K-value
// moves, which is no entry the Jacobian writes, and the structure need not hold it. (With the
// pressure ratio's variable in the layout, the probe's shifts leave the exhaust's compositions
// where that step's sign turns with the last digits.)
TEST_F(TurbineClippedStructure, GasOnOneRootHoldsEveryStateTheSplitsReach) {
  const std::vector<std::string> components = {"WATER", "METHANE", "ETHANE"};
  start_harness_host(components);
  HarnessConfig c = word_config("clipped_structure", "TURB", "T1", components, {"LIST=2,3", "PHASE=0", "PRATIO=1"},
                                {});
  c.inlet_start = true;
  c.held_start = {{"IN.T", 750.0},          {"IN.P", 600.0},       {"OUT.P", 15.0},
                  {"DESIGN.T", 750.0},      {"DESIGN.P", 600.0},   {"DESIGN.EXH.P", 20.0},
                  {"IN.X(METHANE)", 0.5},   {"IN.X(ETHANE)", 0.5}, {"DESIGN.X(METHANE)", 0.5},
                  {"DESIGN.X(ETHANE)", 0.5}};
  kit::Int errors = 0;
  auto m = make_instance(c, "T1", errors);
  ASSERT_EQ(errors, 0);
  LabelledState s(*m, 0.0);
  s.x = states_of(c, *m).front().x;
  expect_clipped_structure_holds(*m, s, flash_fraction_labels(s.labels));
}

}  // namespace
}  // namespace qrorb::test
