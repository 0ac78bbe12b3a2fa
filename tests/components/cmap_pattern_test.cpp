// The component mapper's pattern when it skews: every knot in every skew row (a structure probed at
// one state holds only the knots of the interval each skew temperature falls in), and exactly the
// nonzeros its sizes state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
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

// The twin's nonzeros with the skew temperatures below the first knot, inside each interval, on an
// inner knot and above the last: each inside the pattern. One outlet component over four knots
// leaves the start in the first interval alone.
TEST_F(CmapPatternTest, EveryKnotIntervalStaysInsideThePattern) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"IN=2", "OUT=2", "NKNOT=4"},
                                                std::vector<std::string>{"IN=1,2,3", "OUT=1,2,3", "NKNOT=4"}}) {
    SCOPED_TRACE(words.front());
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
    kit::Int errors = 0;
    auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
    ASSERT_EQ(errors, 0);
    std::vector<std::pair<kit::Int, kit::Int>> entries;
    ASSERT_EQ(m->pattern(entries), 0);
    const std::set<std::pair<kit::Int, kit::Int>> pattern(entries.begin(), entries.end());
    const kit::Sizes z = m->sizes();
    const auto labels = m->labels();
    std::vector<double> x(static_cast<std::size_t>(z.nvar));
    m->start(x);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string& l = labels[i];
      const int j = l.find('(') == std::string::npos ? 0 : std::atoi(l.c_str() + l.find('(') + 1);
      if (l.rfind("KNOT.T(", 0) == 0) x[i] = 300.0 + 20.0 * (j - 1);
      if (l.rfind("KNOT.V(", 0) == 0) x[i] = 1.0 + 0.1 * (j - 1);
    }
    for (const double t : {290.0, 307.0, 320.0, 327.0, 347.0, 360.0, 375.0}) {
      SCOPED_TRACE("skew temperatures " + std::to_string(t));
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].rfind("SKEW.T(", 0) == 0) x[i] = t;
      const kit::Int n = z.nvar, g = std::min<kit::Int>(n, 100);
      for (kit::Int first = 0; first < n; first += g) {
        const kit::Int w = std::min<kit::Int>(g, n - first);
        std::vector<double> gx(static_cast<std::size_t>(n * w), 0.0), f(static_cast<std::size_t>(z.neq)),
            gf(static_cast<std::size_t>(z.neq * w), 0.0);
        for (kit::Int d = 0; d < w; ++d) gx[static_cast<std::size_t>((first + d) * w + d)] = 1.0;
        ASSERT_EQ(m->twin(w, x.data(), gx.data(), w, f.data(), gf.data(), w), 0);
        for (kit::Int r = 0; r < z.neq; ++r)
          for (kit::Int d = 0; d < w; ++d)
            if (gf[static_cast<std::size_t>(r * w + d)] != 0.0)
              EXPECT_EQ(pattern.count({r + 1, first + d + 1}), 1u)
                  << "row " << r + 1 << ", " << labels[static_cast<std::size_t>(first + d)];
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::test
