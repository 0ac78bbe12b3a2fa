// The structure a host probes for the mixer's flashed outlet in the clipped form and in the
// standard form (which clips its fractions alike), once, at the state it starts from, must hold
// every entry the Jacobian writes wherever the solve then goes: the phase fractions on either side
// of their clips, and the rows whose form the block's lookahead picks from the state (the vapour
// fraction clipped or not, the free water's partial-pressure row with or without the free-water
// fraction).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class MixerClippedStructure : public HostFixture {};

TEST_F(MixerClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  const std::vector<std::vector<std::string>> cases = {{"PHASE=0", "NFW=3", "EXTENDED=YES"},
                                                       {"PHASE=0", "NFW=3", "EXTENDED=YES", "SOLID=1,2"},
                                                       {"PHASE=-1", "NFW=3", "EXTENDED=YES"},
                                                       {"PHASE=3", "NFW=3", "EXTENDED=YES"},
                                                       {"PHASE=0", "NFW=3", "EXTENDED=NO"},
                                                       {"PHASE=3", "NFW=3", "EXTENDED=NO"}};
  for (const auto& words : cases) {
    SCOPED_TRACE(words[0] + " " + words.back());
    HarnessConfig c = word_config("clipped_structure", "MIXER", "MIX1", components, {"LISTS=1,2,3;2,1;1,2,3"}, words);
    kit::Int errors = 0;
    auto instance = make_instance(c, "MIX1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.0);
    instance->start(s.x);
    auto probed = instance->probed_structure(s.x, errors);
    std::sort(probed.begin(), probed.end());
    const std::vector<double> start = s.x;
    const bool vapour = words[0] != "PHASE=-1";
    // The block's own fractions: the standard form has no liquid fraction beside three phases.
    std::vector<std::string> fractions;
    for (const char* f : {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"})
      if (s.position(f) > 0) fractions.push_back(f);
    ASSERT_FALSE(fractions.empty());
    // The outlet colder and hotter than its start, each fraction on either side of its clips.
    for (double dt : {-150.0, 0.0, 150.0})
      for (const std::string& fraction : fractions)
        for (double value : {-0.3, 0.05, 0.4, 1.3}) {
          s.x = start;
          s["OUT.T"] += dt;
          for (const char* slot : {"FLASH.LTEMP", "FLASH.WTEMP"}) s[slot] = s["OUT.T"];
          if (vapour) s["FLASH.VTEMP"] = s["OUT.T"];
          s[fraction] = value;
          for (const auto& entry : probed_outside(*instance, probed, s.x))
            ADD_FAILURE() << "at " << fraction << " = " << value << ", OUT.T + " << dt << ": row " << entry.first
                          << ", " << s.labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
        }
  }
}

}  // namespace
}  // namespace qrorb::test
