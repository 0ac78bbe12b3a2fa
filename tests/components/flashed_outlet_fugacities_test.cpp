// The component mapper and splitter with a flashed outlet: the flash's rows that define each
// phase's fugacity coefficient evaluate it at the outlet's temperature, pressure and composition
// (the property call evaluates the coefficients, not the enthalpies alone). A coefficient the call
// leaves unevaluated makes its row read the fugacity variable alone: at a generic state no row of
// these models reads one variable only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlashedOutletFugacities : public HostFixture {};

TEST_F(FlashedOutletFugacities, NoRowReadsOneVariableAlone) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"CMAP", {"IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4", "PHASE=0"}},
      {"CSPLT", {"LISTS=1,2,3,4;1,2;2,3,4;3,4", "PHASE=1,0,-1"}},
  };
  for (const auto& [type, words] : cases) {
    SCOPED_TRACE(type);
    HarnessConfig c = word_config("flashed", type, "B1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"}, {}, words);
    Configured m = configure(c);
    ASSERT_EQ(m.errors, 0);
    const std::vector<std::string> labels = m.instance->labels();
    kit::Int errors = 0;
    const auto jac = twin_jacobian(*m.instance, generic_state(labels, 0.0), errors);
    ASSERT_EQ(errors, 0);
    for (std::size_t r = 0; r < jac.size(); ++r) {
      std::vector<std::size_t> read;
      for (std::size_t j = 0; j < labels.size(); ++j)
        if (jac[r][j] != 0.0) read.push_back(j);
      EXPECT_NE(read.size(), 1u) << "row " << r + 1 << " reads " << labels[read[0]] << " alone";
    }
  }
}

}  // namespace
}  // namespace qrorb::test
