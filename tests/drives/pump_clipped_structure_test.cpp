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
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {
      {{"FORM=1", "PHASE=0"}, {"FLASH.VFRAC"}},
      {{"FORM=2", "PHASE=0", "NFW=3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    HarnessConfig c = word_config("clipped_structure", "PUMP", "P1", components,
                                  {"COMPONENTS=NHEXANE,NHEPTANE,WATER"}, k.words);
    kit::Int errors = 0;
    auto instance = make_instance(c, "P1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.0);
    s.x = generic_state(s.labels, 0.0);
    expect_clipped_structure_holds(*instance, s, k.fractions);
  }
}

}  // namespace
}  // namespace qrorb::test
