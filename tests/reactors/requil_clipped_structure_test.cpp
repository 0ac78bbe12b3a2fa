// The equilibrium reactor's flashed outlet in the clipped and standard forms: the structure probed
// at its start holds every state its phase fractions reach (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class RequilClippedStructure : public HostFixture {};

TEST_F(RequilClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"CO", "WATER", "CO2", "H2", "METHANE", "EBENZENE"};
  start_harness_host(components);
  const std::vector<ClippedCase> cases = {
      {{"PHASE=0", "EXTENDED=1"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "NFW=2", "EXTENDED=1"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2", "EXTENDED=1"}, {"FLASH.VFRAC"}},
      // The standard form clips its fractions as the clipped form does.
      {{"PHASE=0", "NFW=2", "EXTENDED=0"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
  };
  for (const ClippedCase& k : cases) {
    SCOPED_TRACE(k.words.front() + " " + k.words.back());
    const HarnessConfig c = word_config("clipped_structure", "REQUIL", "EQ1", components,
                                        {"LISTS=1,2,3,4,6", "NU=-1,-1,1,1,0"}, k.words);
    expect_clipped_structure_holds(c, "EQ1", k.fractions, {}, {0.0}, true);
  }
}

}  // namespace
}  // namespace qrorb::test
