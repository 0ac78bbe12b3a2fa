// The pump's flashed blocks, which take the clipped form in its full forms: the structure probed
// at the start holds every state their phase fractions reach (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class PumpClippedStructure : public HostFixture {};

TEST_F(PumpClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"NHEXANE", "NHEPTANE", "WATER"};
  start_harness_host(components);
  const std::vector<ClippedCase> cases = {
      {{"FORM=1", "PHASE=0"}, {"FLASH.VFRAC"}},
      {{"FORM=2", "PHASE=0", "NFW=3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
  };
  for (const ClippedCase& k : cases) {
    SCOPED_TRACE(k.words.back());
    const HarnessConfig c = word_config("clipped_structure", "PUMP", "P1", components,
                                        {"COMPONENTS=NHEXANE,NHEPTANE,WATER"}, k.words);
    expect_clipped_structure_holds(c, "P1", k.fractions);
  }
}

}  // namespace
}  // namespace qrorb::test
