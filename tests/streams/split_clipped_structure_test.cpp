// The splitter behind mixed inlets, their block flashed: the structure probed at a state holds
// every state the block's clipped phase fractions reach (support/clipped_structure_check.h).
// Probed there alone, a fraction taken past a clip had no slope in the sum row that then takes
// its excursion, nor its bound (MVAPF) in the rows it enters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streams/split_fixture.h"
#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class SplitClippedStructure : public HostFixture {};

TEST_F(SplitClippedStructure, StructureFromAStateHoldsEveryStateTheFractionsReach) {
  start_harness_host(kSplitComponents);
  const std::vector<std::vector<std::string>> cases = {{"MIX=2", "MIXPHASE=0"},
                                                       {"MIX=1", "MIXPHASE=-2"},
                                                       {"MIX=2", "MIXPHASE=3"}};
  for (const std::vector<std::string>& words : cases) {
    SCOPED_TRACE(words.back());
    expect_clipped_structure_holds(split_words("clipped_structure", words), "SPL1", {});
  }
}

}  // namespace
}  // namespace qrorb::test
