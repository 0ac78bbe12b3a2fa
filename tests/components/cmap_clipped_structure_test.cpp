// The component mapper's flashed outlet without a pattern of its own: the structure probed at its
// start holds every state the block's clipped phase fractions reach (support/clipped_structure_check.h).
// Probed at the start alone, the vapour fraction had no slope in the liquid's and vapour's sum
// rows that take its excursion below 0 and above 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapClippedStructure : public HostFixture {};

TEST_F(CmapClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"};
  start_harness_host(components);
  // Each flash block's fractions (every one the outlet's block places).
  const std::vector<std::vector<std::string>> cases = {
      {"IN=1,2,5", "OUT=1,2,5", "PHASE=0"},
      {"IN=1,2,5", "OUT=1,2,5", "PHASE=0", "NFW=3"},
      {"IN=1,2,3", "OUT=1,2,3", "PHASE=-2"},
  };
  for (const std::vector<std::string>& words : cases) {
    SCOPED_TRACE(words.back());
    const HarnessConfig c = word_config("clipped_structure", "CMAP", "CMAP1", components, {}, words);
    expect_clipped_structure_holds(c, "CMAP1", {}, {}, {0.0}, true);
  }
}

}  // namespace
}  // namespace qrorb::test
