// What the compressor names free enters no row: for each configuration, no variable it names in
// free_variables() has a nonzero derivative in any row of the twin at a generic state (the model
// has no pattern of its own, so the harness's check of free variables against rows does not run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compressors/compr_host.h"
#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class ComprFreeVariables : public ComprHost {};

TEST_F(ComprFreeVariables, NoneEntersARow) {
  const std::vector<std::vector<std::string>> cases = {
      {"MIX=1", "METHOD=1"},
      // No mixing: the inlet's enthalpy is read by no row.
      {"MIX=0", "METHOD=11"},
      {"MIX=1", "METHOD=1", "HEAD=1,1,1,0,9,0,1", "HEADCOEF=1,0"},
      // No head curve, the head-coefficient result code: its row ties the head.
      {"MIX=1", "METHOD=1", "HEAD=0,1,2,0,0,0,0"},
      // A head curve with the head-coefficient result code: the head is tied as well.
      {"MIX=1", "METHOD=11", "HEAD=1,1,2,0,8,0,1"},
      {"METHOD=1", "MIX=2", "EFF=1,1,0,0,8,0,1", "LOSS=1,3"},
      // A quadratic surge curve of four multipliers, the second of scale 0.
      {"MIX=1", "METHOD=4", "SURGE=1,1,0,0,4,0,1", "SURGECOEF=1,0,1,1"},
  };
  for (const auto& words : cases) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    kit::Int errors = 0;
    const auto labels = m->labels();
    const auto j = twin_jacobian(*m, generic_state(labels, 0.0), errors);
    ASSERT_EQ(errors, 0) << messages();
    for (const auto& f : m->free_variables()) {
      const auto v = static_cast<std::size_t>(f.position - 1);
      for (std::size_t r = 0; r < j.size(); ++r)
        EXPECT_EQ(j[r][v], 0.0) << "variable " << f.position << " " << labels[v] << " named free (" << f.reason
                                << ") enters row " << r + 1;
    }
  }
}

}  // namespace
}  // namespace qrorb::test
