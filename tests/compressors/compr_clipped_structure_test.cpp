// The compressor's flashed outlets, whose embedded flash clips each split at 0 and 1: the
// structure a host probes at the start holds every state the splits reach
// (support/clipped_structure_check.h). One component's outlet leaves the phases wherever it is
// not at its saturation temperature, so its splits always end past a clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class ComprClippedStructure : public HostFixture {};

TEST_F(ComprClippedStructure, StructureFromTheStartHoldsEveryStateTheSplitsReach) {
  struct Case {
    std::vector<std::string> components;
    std::vector<std::string> words;
    std::vector<std::string> fractions;
    // Moved together by each shift: a vapour the lookahead's step reads as all vapour.
    std::vector<std::string> temperatures = {};
    std::vector<double> shifts = {0.0};
  };
  const std::vector<Case> cases = {
      {{"PROPANE"},
       {"COMPONENTS=PROPANE", "FRACTIONS=1", "METHOD=4", "MIX=1", "MODE=1", "PHASE=0", "START=300,6e6,299,1e6"},
       {"OUT.FLASH.VFRAC", "ISEN.FLASH.VFRAC"}},
      // An expander's isentropic outlet whose liquid vanishes once the lookahead's step from the
      // state's coefficients lands past 1 as well: probed with the lookahead held on, the liquid's
      // sum row had lacked the split, and the solve stopped singular at its second step.
      {{"METHANE", "ETHANE", "PROPANE"},
       {"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.05,0.05,0.9", "METHOD=4", "MIX=1", "MODE=1", "PHASE=0",
        "START=300,6e6,240,1e6"},
       {"OUT.FLASH.VFRAC", "ISEN.FLASH.VFRAC"},
       {"OUT.T", "OUT.FLASH.VTEMP", "OUT.FLASH.LTEMP", "ISEN.T", "ISEN.FLASH.VTEMP", "ISEN.FLASH.LTEMP"},
       {0.0, 70.0}},
      {{"WATER"},
       {"COMPONENTS=WATER", "FRACTIONS=1", "METHOD=2", "MIX=1", "MODE=1", "PHASE=0", "START=700,4e6,450,2e5"},
       {"OUT.FLASH.VFRAC"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words[0] + " " + k.words[2]);
    start_harness_host(k.components);
    const HarnessConfig c = word_config("clipped_structure", "COMPR", "C1", k.components, {}, k.words);
    expect_clipped_structure_holds(c, "C1", k.fractions, k.temperatures, k.shifts, true);
  }
}

// The outlet's, the ideal outlet's, the path sections' and the mixed inlet's blocks probed
// together: a vapour beside free water (its bound) and three phases (the vapour's complement).
TEST_F(ComprClippedStructure, BlocksProbedTogetherReachWhatEachFractionAloneReaches) {
  const std::vector<std::string> components = {"METHANE", "PROPANE", "WATER"};
  start_harness_host(components);
  for (const char* phase : {"PHASE=0", "PHASE=3"}) {
    SCOPED_TRACE(phase);
    const HarnessConfig c = word_config("clipped_structure", "COMPR", "C1", components, {},
                                        {"COMPONENTS=METHANE,PROPANE,WATER", "FRACTIONS=0.6,0.3,0.1", "MIX=1",
                                         "NFW=3", "METHOD=9", "NPOINT=2", phase});
    expect_blocks_probed_together_reach_each_alone(c, "C1", true);
  }
}

}  // namespace
}  // namespace qrorb::test
