#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qrorb/host_jacobian.hpp"

namespace {

using Int = std::int64_t;

// Variables that share an equation never share a colour, and the greedy order gives the
// expected count on patterns whose best colouring is known.
TEST(Colouring, StructurallyOrthogonalColumnsShareAColour) {
  struct Case {
    const char* what;
    Int nvar;
    std::vector<Int> rows, cols;
    Int colours;
  };
  const Case cases[] = {
      {"diagonal", 4, {1, 2, 3, 4}, {1, 2, 3, 4}, 1},
      {"tridiagonal", 5, {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5}, {1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 4, 5}, 3},
      {"one dense row", 3, {1, 1, 1}, {1, 2, 3}, 3},
      {"a variable in no equation", 3, {1, 1}, {1, 3}, 2},
      {"entries outside the variables ignored", 2, {1, 1, 1}, {1, 2, 9}, 2},
  };
  for (const auto& c : cases) {
    std::vector<Int> colour(static_cast<std::size_t>(c.nvar), -1);
    EXPECT_EQ(qrorb::host::colour_columns(c.nvar, c.rows, c.cols, colour), c.colours) << c.what;
    for (std::size_t a = 0; a < c.rows.size(); ++a)
      for (std::size_t b = 0; b < c.rows.size(); ++b)
        if (c.rows[a] == c.rows[b] && c.cols[a] != c.cols[b] && c.cols[a] <= c.nvar && c.cols[b] <= c.nvar) {
          EXPECT_NE(colour[static_cast<std::size_t>(c.cols[a] - 1)], colour[static_cast<std::size_t>(c.cols[b] - 1)])
              << c.what;
        }
    for (Int v : colour) EXPECT_GE(v, 1) << c.what;
  }
  std::vector<Int> short_list(1);
  EXPECT_EQ(qrorb::host::colour_columns(2, std::vector<Int>{1}, std::vector<Int>{1}, short_list), 0);
}

}  // namespace
