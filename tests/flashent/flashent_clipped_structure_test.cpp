// The flash block in the clipped form, of two phases and of three, alone and behind its mixing front
// end: the structure probed at its start holds every state its phase fractions reach, the vapour
// fraction clipped or not and the free water's partial-pressure row in either form
// (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlashEntClippedStructure : public HostFixture {};

TEST_F(FlashEntClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  const std::vector<ClippedCase> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "MIX=2"}, {"FLASH.VFRAC"}},
      {{"PHASE=3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      // A distributing range starting above benzene: benzene's liquid row balances it against the
      // vapour alone, by the vapour's clipped fraction, which past its clip is 1 - WF.
      {{"PHASE=3", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "KEY=1", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "KEY=-2", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=0", "DIST=2,3"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2", "DIST=2,3"}, {"FLASH.VFRAC"}},
  };
  for (const ClippedCase& k : cases) {
    std::string trace;
    for (const std::string& w : k.words) trace += w + " ";
    SCOPED_TRACE(trace);
    std::vector<std::string> words = k.words;
    words.push_back("FORM=CLIPPED");
    const HarnessConfig c = word_config("clipped_structure", "FLASHENT", "FE1", components,
                                        {"COMPONENTS=BENZENE,TOLUENE,WATER"}, words);
    expect_clipped_structure_holds(c, "FE1", k.fractions, {"VAP.T", "LIQ.T", "WAT.T"}, {-150.0, 0.0, 150.0});
  }
}

}  // namespace
}  // namespace qrorb::test
