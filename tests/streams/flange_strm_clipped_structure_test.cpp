// The flange's and the stream specification's flashed outlets: the structure probed at the start
// holds every state the block's clipped phase fractions reach (support/clipped_structure_check.h).
// Probed at the start alone, a fraction taken past a clip had no slope in the sum row that then
// takes its excursion, nor its bound (MVAPF) in the rows it enters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlashedStreamClippedStructure : public HostFixture {};

TEST_F(FlashedStreamClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  struct Case {
    std::string type, name;
    std::vector<std::string> components, base, words;
  };
  const std::vector<std::string> flange = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
  const std::vector<std::string> stream = {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"};
  const std::vector<std::string> list = {"LIST=1,2,3", "LDC=4"};
  const std::vector<Case> cases = {
      {"FLNG", "FL1", flange, {}, {"FLTYPE=2", "PHASE=0"}},
      {"FLNG", "FL1", flange, {}, {"FLTYPE=2", "PHASE=-2"}},
      {"FLNG", "FL1", flange, {}, {"LIST=1,2,3,4", "FLTYPE=2", "PHASE=0", "NFW=4"}},
      {"STRM", "STRM1", stream, list, {"PHASE=0"}},
      {"STRM", "STRM1", stream, list, {"PHASE=-2"}},
      {"STRM", "STRM1", stream, list, {"PHASE=0", "NFW=3"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type + " " + k.words.back());
    start_harness_host(k.components);
    const HarnessConfig c = word_config("clipped_structure", k.type, k.name, k.components, k.base, k.words);
    expect_clipped_structure_holds(c, k.name, {}, {}, {0.0}, true);
  }
}

}  // namespace
}  // namespace qrorb::test
