// The component mapper's pattern when it skews: every knot in every skew row (a structure probed at
// one state holds only the knots of the interval each skew temperature falls in), and exactly the
// nonzeros its sizes state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapPatternTest : public HostFixture {};

TEST_F(CmapPatternTest, SkewRowsHoldEveryKnot) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"IN=2", "OUT=2", "NKNOT=3"},
                                                std::vector<std::string>{"IN=1,2,3", "OUT=1,2,3", "NKNOT=4"}}) {
    SCOPED_TRACE(words.back());
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
    kit::Int errors = 0;
    auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
    ASSERT_EQ(errors, 0);
    ASSERT_TRUE(m->has_pattern());
    std::vector<std::pair<kit::Int, kit::Int>> entries;
    EXPECT_EQ(m->pattern(entries), 0);
    EXPECT_EQ(static_cast<kit::Int>(entries.size()), m->sizes().nnz);
    const auto labels = m->labels();
    // Each row that reads a knot temperature reads every knot's temperature and value.
    std::set<kit::Int> skew_rows;
    for (const auto& [r, v] : entries)
      if (labels[static_cast<std::size_t>(v - 1)].rfind("KNOT.T(", 0) == 0) skew_rows.insert(r);
    const kit::Int outlets = words[1] == "OUT=2" ? 1 : 3;
    EXPECT_EQ(static_cast<kit::Int>(skew_rows.size()), outlets);
    const kit::Int knots = words.back() == "NKNOT=3" ? 3 : 4;
    for (kit::Int r : skew_rows) {
      int read = 0;
      for (const auto& [row, v] : entries)
        read += row == r && labels[static_cast<std::size_t>(v - 1)].rfind("KNOT.", 0) == 0;
      EXPECT_EQ(read, 2 * knots) << "row " << r;
    }
  }
}

}  // namespace
}  // namespace qrorb::test
