// The valve's flash blocks (the outlet's, and the choked inlet's at its vapour pressure): the
// structure probed at the start holds every state their clipped vapour fractions reach
// (support/clipped_structure_check.h). Probed at the start alone, a fraction taken past a clip
// had no slope in the sum row that then takes its excursion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class ValveClippedStructure : public HostFixture {};

TEST_F(ValveClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
  start_harness_host(components);
  const std::string fl = "FL=0,0.95,-0.1;0.5,0.9,-0.1;1,0.85,-0.1";
  const std::vector<std::vector<std::string>> cases = {{"PHASE=0"},
                                                       {"PHASE=0", "LIST=1,2,3,4", "NFW=4"},
                                                       {"PHASE=-1", fl},
                                                       {"PHASE=-2"}};
  for (const std::vector<std::string>& words : cases) {
    SCOPED_TRACE(words.front() + " " + words.back());
    const HarnessConfig c = word_config("clipped_structure", "VALVE", "V1", components, {}, words);
    expect_clipped_structure_holds(c, "V1", {}, {}, {0.0}, true);
  }
}

}  // namespace
}  // namespace qrorb::test
