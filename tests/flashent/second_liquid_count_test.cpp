// Two liquids over a narrowed distributing range: the second liquid's enthalpy, molar-volume and
// fugacity rows read its mole fractions from the first distributing component on, so a range that
// starts past the first component leaves NNZ above the nonzeros the rows hold by no more than the
// full range does, in each formulation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness_checks.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class SecondLiquidCount : public HostFixture {};

// NNZ less the nonzeros the twin finds at the configuration's states.
kit::Int excess(const std::vector<std::string>& words) {
  HarnessConfig c = word_config("two_liquids", "FLASHENT", "FE1", {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"},
                                {"COMPONENTS=1,2,3,4,5", "PHASE=-2"}, words);
  Configured m = configure(c);
  EXPECT_EQ(m.errors, 0);
  kit::Int errors = 0, found = 0;
  for (const auto& row : pattern_rows(m, errors)) found += static_cast<kit::Int>(row.size());
  EXPECT_EQ(errors, 0);
  return m.instance->sizes().nnz - found;
}

TEST_F(SecondLiquidCount, NarrowedRangeAddsNoExcess) {
  for (const std::string form : {"", "FORM=CLIPPED", "FORM=COMPLEMENTARITY"}) {
    SCOPED_TRACE(form.empty() ? "standard" : form);
    std::vector<std::string> base;
    if (!form.empty()) base.push_back(form);
    const kit::Int full = excess(base);
    EXPECT_GE(full, 0);
    for (const std::string dist : {"DIST=1,2", "DIST=2,3", "DIST=2,4"}) {
      SCOPED_TRACE(dist);
      std::vector<std::string> narrowed = base;
      narrowed.push_back(dist);
      EXPECT_EQ(excess(narrowed), full);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
