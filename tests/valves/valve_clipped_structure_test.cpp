// The valve's flash blocks (the outlet's, and the choked inlet's at its vapour pressure): the
// structure probed at the start holds every state their clipped vapour fractions reach
// (support/clipped_structure_check.h). Probed at the start alone, a fraction taken past a clip
// had no slope in the sum row that then takes its excursion.
#include <gtest/gtest.h>

#include <cstddef>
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

// A start with every flow at 0 (a branch shut at the start): a phase's flow row has no slope in
// its fraction there, though it has one at every flow the solve takes, so the states past the
// clips are probed away from the start's zeros as the host's probe is.
TEST_F(ValveClippedStructure, StructureFromAStartWithoutFlowHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
  start_harness_host(components);
  const HarnessConfig c =
      word_config("clipped_structure", "VALVE", "V1", components, {}, {"PHASE=0", "LIST=1,2,3,4", "NFW=4"});
  kit::Int errors = 0;
  auto m = make_instance(c, "V1", errors);
  ASSERT_EQ(errors, 0);
  LabelledState s(*m, 0.0);
  s.x = generic_state(s.labels, 0.0);
  m->start(s.x);
  for (std::size_t i = 0; i < s.labels.size(); ++i)
    if (s.labels[i].size() >= 4 && s.labels[i].compare(s.labels[i].size() - 4, 4, "FLOW") == 0) s.x[i] = 0.0;
  expect_clipped_structure_holds(*m, s, flash_fraction_labels(s.labels));
}

// The flow row switches on the state: a vapour's reads XDP and Y below the choking limit and Fk and
// xTP above it; a choked liquid's reads M at or below 1 alone. Probed at a choked vapour's start
// alone, XDP and Y had no row once the solve left the limit.
TEST_F(ValveClippedStructure, StructureFromTheStartHoldsEitherSideOfTheFlowRowsSwitch) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
  start_harness_host(components);
  const std::string xt = "XT=0,0.6,0.1;0.5,0.65,0.1;1,0.7,0.1";
  const std::string fl = "FL=0,0.95,-0.1;0.5,0.9,-0.1;1,0.85,-0.1";
  expect_clipped_structure_holds(word_config("clipped_structure", "VALVE", "V1", components, {}, {"PHASE=1", xt}),
                                 "V1", {"XDP"}, {}, {0.0}, true);
  expect_clipped_structure_holds(word_config("clipped_structure", "VALVE", "V1", components, {}, {"PHASE=-1", fl}),
                                 "V1", {"M"}, {}, {0.0}, true);
}

}  // namespace
}  // namespace qrorb::test
