// The structure a host probes for the analyzer's flash block in the clipped form, once, at the
// state it starts from, must hold every entry the Jacobian writes wherever the solve then goes:
// the phase fractions on either side of their clips, and the rows whose form the block's lookahead
// picks from the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class AnlzrClippedStructure : public HostFixture {};

TEST_F(AnlzrClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"NPENTANE", "NHEXANE", "WATER", "METHANE"};
  start_harness_host(components);
  struct Case {
    std::string file;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {{"VL1", {"FLASH.VFRAC"}}, {"VLW1", {"FLASH.VFRAC", "FLASH.WFRAC"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    HarnessConfig c;
    c.label = "clipped_structure";
    c.config = {"ANLZR", k.file, "analyzer/anlzr_cases", kit::Options::parse({"FORM=CLIPPED"})};
    c.components = components;
    kit::Int errors = 0;
    auto instance = make_instance(c, k.file, errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.0);
    s.x = generic_state(s.labels, 0.0);
    auto probed = instance->probed_structure(s.x, errors);
    std::sort(probed.begin(), probed.end());
    const std::vector<double> start = s.x;
    // The phases colder and hotter than the start, each fraction on either side of its clips.
    for (double dt : {-150.0, 0.0, 150.0})
      for (const std::string& fraction : k.fractions)
        for (double value : {-0.3, 0.05, 0.4, 1.3}) {
          s.x = start;
          for (const std::string slot : {"FLASH.VTEMP", "FLASH.LTEMP", "FLASH.WTEMP"})
            if (s.position(slot) > 0) s[slot] += dt;
          s[fraction] = value;
          for (const auto& entry : probed_outside(*instance, probed, s.x))
            ADD_FAILURE() << "at " << fraction << " = " << value << ", + " << dt << ": row " << entry.first << ", "
                          << s.labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
        }
  }
}

}  // namespace
}  // namespace qrorb::test
