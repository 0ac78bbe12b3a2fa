// A flashed stream specification's block clips its phase fractions at their ends, its default
// (standard) form as the clipped one: the structure probed at its start holds every state its
// fractions reach (support/clipped_structure_check.h). A passed-through liquid below its bubble
// point starts with its vapour fraction below 0, where the fraction enters the vapour's summation
// row alone; probed inside the clip alone, it entered no row there and the solve was singular.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class StrmClippedStructure : public HostFixture {};

TEST_F(StrmClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  const std::vector<ClippedCase> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "NFW=3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "NFW=3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
  };
  for (const ClippedCase& k : cases) {
    std::string trace;
    for (const std::string& w : k.words) trace += w + " ";
    SCOPED_TRACE(trace);
    const HarnessConfig c =
        word_config("clipped_structure", "STRM", "S1", components, {"LIST=1,2,3", "PASSTHRU=1"}, k.words);
    expect_clipped_structure_holds(c, "S1", k.fractions, {"OUT.T", "FLASH.VTEMP", "FLASH.LTEMP", "FLASH.WTEMP"},
                                   {-150.0, 0.0, 150.0}, true);
  }
}

}  // namespace
}  // namespace qrorb::test
