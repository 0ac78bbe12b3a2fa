// The measurement model's pattern: its main and weighted-error rows hold every data source's
// value, whichever source the selector picks, so that the Jacobian keeps the picked source's
// slope after the selector is moved; the selector itself enters no row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "economics/economics_fixture.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::test {
namespace {

using kit::Int;

class MeasPatternTest : public HostFixture {};

TEST_F(MeasPatternTest, TheRowsHoldEverySourceTheSelectorCanPick) {
  HarnessConfig h;
  h.label = "three_sources";
  h.config = {"MEAS", "MEAS1", "../tools/examples/economics", kit::Options::parse({"POOL=40", "USED=3"})};
  h.components = kEconomicsComponents;
  Configured c = configure(h);
  ASSERT_EQ(c.errors, 0);
  kit::Instance& m = *c.instance;
  const auto labels = m.labels();
  const auto at = [&labels](const std::string& l) {
    return static_cast<Int>(std::find(labels.begin(), labels.end(), l) - labels.begin()) + 1;
  };
  const Int selector = at("SOURCE"), v2 = at("M1.V2");
  ASSERT_EQ(selector, 1);

  // A structure probed while the selector picks source 1 leaves source 2 out of the first row.
  std::vector<double> x = generic_state(labels, 0.0);
  x[static_cast<std::size_t>(selector - 1)] = 1.0;
  Int errors = 0;
  const auto probed = host::probe_structure([&m](std::span<const double> xs,
                                                 std::span<double> f) { return m.residuals(xs.data(), f.data()); },
                                            x, static_cast<std::size_t>(m.sizes().neq), errors);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(std::count(probed.begin(), probed.end(), std::pair<Int, Int>{1, v2}), 0);

  ASSERT_TRUE(m.has_pattern());
  std::vector<std::pair<Int, Int>> entries;
  EXPECT_EQ(m.pattern(entries), 0);
  const std::set<std::pair<Int, Int>> pattern(entries.begin(), entries.end());
  EXPECT_EQ(static_cast<Int>(pattern.size()), m.sizes().nnz) << "one entry per nonzero the sizes count";
  for (const auto& e : entries) EXPECT_NE(e.second, selector) << "the selector in row " << e.first;

  for (double source : {1.0, 2.0, 3.0}) {
    x[static_cast<std::size_t>(selector - 1)] = source;
    const auto j = dense(m, x);
    for (std::size_t r = 0; r < j.size(); ++r)
      for (std::size_t v = 0; v < j[r].size(); ++v)
        if (j[r][v] != 0.0) {
          EXPECT_EQ(pattern.count({static_cast<Int>(r + 1), static_cast<Int>(v + 1)}), 1u)
              << "source " << source << ": row " << r + 1 << ", " << labels[v] << " outside the pattern";
        }
  }
}

}  // namespace
}  // namespace qrorb::test
