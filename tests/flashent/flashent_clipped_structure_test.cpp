// The structure a host probes for the flash block in the clipped form, once, at the state it
// starts from, must hold every entry the Jacobian writes wherever the solve then goes: the phase
// fractions on either side of their clips, and the rows whose form the block's lookahead picks
// from the state (the vapour fraction clipped or not, the free water's partial-pressure row with
// or without the free-water fraction).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlashEntClippedStructure : public HostFixture {};

TEST_F(FlashEntClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "MIX=2"}, {"FLASH.VFRAC"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    std::vector<std::string> words = k.words;
    words.push_back("FORM=CLIPPED");
    HarnessConfig c = word_config("clipped_structure", "FLASHENT", "FE1", components,
                                  {"COMPONENTS=BENZENE,TOLUENE,WATER"}, words);
    kit::Int errors = 0;
    auto instance = make_instance(c, "FE1", errors);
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
          for (const std::string slot : {"VAP.T", "LIQ.T", "WAT.T"})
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
