// The structure a host probes for the pump's flashed blocks, which take the clipped form in the
// pump's full forms, once, at the state it starts from, must hold every entry the Jacobian writes
// wherever the solve then goes: the phase fractions on either side of their clips, and the rows
// whose form the blocks' lookahead picks from the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
    auto probed = instance->probed_structure(s.x, errors);
    std::sort(probed.begin(), probed.end());
    const std::vector<double> start = s.x;
    for (const std::string& fraction : k.fractions)
      for (double value : {-0.3, 0.05, 0.4, 1.3}) {
        s.x = start;
        s[fraction] = value;
        for (const auto& entry : probed_outside(*instance, probed, s.x))
          ADD_FAILURE() << "at " << fraction << " = " << value << ": row " << entry.first << ", "
                        << s.labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
      }
  }
}

}  // namespace
}  // namespace qrorb::test
