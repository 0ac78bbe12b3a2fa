// The multistream exchanger's flash blocks (each stream's outlet and each profile point): the
// structure probed at a state holds every state their clipped phase fractions reach
// (support/clipped_structure_check.h). Probed there alone, a fraction taken past a clip had no
// slope in the sum row that then takes its excursion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class MheatxClippedStructure : public HostFixture {};

TEST_F(MheatxClippedStructure, StructureFromAStateHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "WATER"};
  start_harness_host(components);
  const std::vector<std::vector<std::string>> cases = {
      {"C=METHANE,ETHANE;PROPANE,NBUTANE", "GRID=0", "PHASE=0"},
      {"C=METHANE,ETHANE", "GRID=0", "PHASE=-2"},
      {"C=METHANE,ETHANE,WATER", "GRID=0", "NFW=3", "PHASE=-1"},
  };
  for (const std::vector<std::string>& words : cases) {
    SCOPED_TRACE(words.front() + " " + words.back());
    const HarnessConfig c = word_config("clipped_structure", "MHEATX", "X1", components, {"ENTRIES=-1", "TOL=0.1"},
                                        words);
    expect_clipped_structure_holds(c, "X1", {});
  }
}

}  // namespace
}  // namespace qrorb::test
