#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qrorb/host_differences.hpp"

namespace {

using Entries = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Rows that read some of four variables: a product, a row of one variable whose slope is tiny
// beside its value (a pressure in Pa over a step of 1e-6), a row that reads no variable, and a
// row that counts an error beyond a bound of its variable.
std::int64_t four_rows(std::span<const double> x, std::span<double> f) {
  f[0] = x[0] * x[2];
  f[1] = 3.0e5 + 1e-3 * x[3];
  f[2] = 7.0;
  f[3] = x[1] - x[3];
  return x[1] > 10.0 ? 1 : 0;
}

TEST(StructureProbe, FindsEachVariableARowReadsAndNoOther) {
  std::int64_t errors = 0, calls = 0;
  const std::vector<double> x = {0.5, 2.0, -1.5, 40.0};
  const qrorb::host::ResidualFunction counted = [&calls](std::span<const double> at, std::span<double> f) {
    ++calls;
    return four_rows(at, f);
  };
  const Entries want = {{1, 1}, {1, 3}, {2, 4}, {4, 2}, {4, 4}};
  EXPECT_EQ(qrorb::host::probe_structure(counted, x, 4, errors), want);
  EXPECT_EQ(errors, 0);
  // One evaluation at each of the two shifted states and one a variable from each.
  EXPECT_EQ(calls, 2 * (1 + 4));
}

TEST(StructureProbe, CountsTheErrorsTheRowsCount) {
  std::int64_t errors = 0;
  const std::vector<double> x = {0.5, 20.0, -1.5, 40.0};
  qrorb::host::probe_structure(four_rows, x, 4, errors);
  EXPECT_EQ(errors, 2 * (1 + 4));
}

}  // namespace
