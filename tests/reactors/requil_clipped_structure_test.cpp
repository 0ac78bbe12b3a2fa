// The structure a host probes for the equilibrium reactor's flashed outlet in the clipped form,
// once, at the state it starts from, must hold every entry the Jacobian writes wherever the solve
// then goes: the phase fractions on either side of their clips (past them the summation rows take
// their excursion).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class RequilClippedStructure : public HostFixture {};

TEST_F(RequilClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"CO", "WATER", "CO2", "H2", "METHANE", "EBENZENE"};
  start_harness_host(components);
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "NFW=2"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2"}, {"FLASH.VFRAC"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    std::vector<std::string> words = k.words;
    words.push_back("EXTENDED=1");
    HarnessConfig c = word_config("clipped_structure", "REQUIL", "EQ1", components,
                                  {"LISTS=1,2,3,4,6", "NU=-1,-1,1,1,0"}, words);
    kit::Int errors = 0;
    auto instance = make_instance(c, "EQ1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.0);
    s.x = generic_state(s.labels, 0.0);
    instance->start(s.x);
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
