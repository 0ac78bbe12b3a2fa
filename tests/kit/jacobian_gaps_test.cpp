// The host's Jacobian check: a gap that a kink of its row explains is said to be expected, and
// never hides or excuses a wrong entry. Two rows at x = (1, 2): s |x1 - 1|, with a kink at the
// state (s = 1, or a small kink whose sides lie within any fixed tolerance), and x2 squared,
// smooth (derivative 4).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "kit/jacobian_gaps.h"

namespace {

using qrorb::kit::Int;

struct GapCase {
  std::string what;
  double d11, d22;  // the Jacobian's entries (1,1) and (2,2)
  double s;         // the kink's size
  Int largest_row;
  bool largest_kink;
  Int unexplained_row;  // 0: none named
};

class JacobianGapsOfTwoRows : public ::testing::TestWithParam<GapCase> {};

TEST_P(JacobianGapsOfTwoRows, KinksExplainOnlyWhatFollowsABranch) {
  const GapCase& c = GetParam();
  const qrorb::host::ResidualFunction f = [&c](std::span<const double> x, std::span<double> out) -> std::int64_t {
    out[0] = c.s * std::fabs(x[0] - 1.0);
    out[1] = x[1] * x[1];
    return 0;
  };
  const std::vector<double> x = {1.0, 2.0};
  const std::vector<std::pair<Int, Int>> entries = {{1, 1}, {2, 2}};
  const qrorb::host::Differences d = qrorb::host::central_differences(f, x, 2);
  Int errors = 0;
  const auto g = qrorb::kit::jacobian_gaps(f, x, 2, entries, {c.d11, c.d22}, d, 1e-6, errors);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(g.largest.row, c.largest_row) << c.what;
  EXPECT_EQ(g.largest.kink, c.largest_kink) << c.what;
  EXPECT_EQ(g.unexplained.row, c.unexplained_row) << c.what;
  if (c.unexplained_row != 0) {
    EXPECT_FALSE(g.unexplained.kink) << c.what;
    EXPECT_NEAR(g.unexplained.gap, 0.4 / 4.4, 1e-6) << c.what;
  }
  if (c.largest_kink) {
    EXPECT_NEAR(g.largest.above, c.s, 1e-9 * c.s);
    EXPECT_NEAR(g.largest.below, -c.s, 1e-9 * c.s);
    EXPECT_EQ(g.largest.follows_above, c.d11 > 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kit, JacobianGapsOfTwoRows,
    ::testing::Values(GapCase{"both right: the kink's branch above, nothing else", 1.0, 4.0, 1.0, 1, true, 0},
                      GapCase{"the branch below", -1.0, 4.0, 1.0, 1, true, 0},
                      GapCase{"a small kink's branch below", -1e-5, 4.0, 1e-5, 1, true, 0},
                      GapCase{"a wrong smooth entry beside the kink is named", 1.0, 4.4, 1.0, 1, true, 2},
                      GapCase{"a wrong smooth entry beside a small kink", 1e-5, 4.4, 1e-5, 2, false, 0},
                      GapCase{"a wrong entry at the kink follows no branch", 0.3, 4.0, 1.0, 1, false, 0},
                      GapCase{"a small kink's wrong entry follows no branch", 1.5e-5, 4.0, 1e-5, 1, false, 0},
                      GapCase{"a wrong smooth entry alone", 0.0, 4.4, 1.0, 2, false, 0},
                      GapCase{"all right at the central difference", 0.0, 4.0, 1.0, 0, false, 0}));

// Curved rows: d + 5 d^2 whose Jacobian entry is its difference on one side (a forward
// difference where the derivative belongs): the sides differ by the curvature, not by a kink,
// and the gap is reported as it stands; |d| + 5 d^2 with the derivative above its kink: a kink
// still, though neither side is straight.
TEST(JacobianGaps, CurvatureIsNoKinkAndHidesNone) {
  const qrorb::host::ResidualFunction f = [](std::span<const double> x, std::span<double> out) -> std::int64_t {
    const double d = x[0] - 1.0;
    out[0] = d + 5.0 * d * d;
    out[1] = std::fabs(d) + 5.0 * d * d;
    return 0;
  };
  const std::vector<double> x = {1.0};
  const qrorb::host::Differences d = qrorb::host::central_differences(f, x, 2);
  const double h = qrorb::host::difference_step(1.0, 1e-6);
  struct Case {
    Int row;
    double value;
    bool kink;
  };
  for (const Case& c : {Case{1, 1.0 + 5.0 * h, false}, Case{2, 1.0, true}, Case{2, -1.0, true}}) {
    Int errors = 0;
    const auto g = qrorb::kit::jacobian_gaps(f, x, 2, {{c.row, 1}}, {c.value}, d, 1e-6, errors);
    ASSERT_EQ(g.largest.row, c.row);
    EXPECT_GT(g.largest.gap, 1e-6);
    EXPECT_EQ(g.largest.kink, c.kink) << c.row << " " << c.value;
    if (c.kink) {
      EXPECT_EQ(g.largest.follows_above, c.value > 0.0);
    }
  }
}

// Rows that are NaN or infinite are named where they are not finite: 2 x1 is finite;
// sqrt(x1 - 1) at x1 = 1 is 0 with an infinite derivative and a NaN difference (below its root);
// ln x2 at x2 = 0 is infinite, and so is its entry, and its differences are NaN.
TEST(JacobianGaps, RowsNotFiniteAreNamed) {
  const qrorb::host::ResidualFunction f = [](std::span<const double> x, std::span<double> out) -> std::int64_t {
    out[0] = 2.0 * x[0];
    out[1] = std::sqrt(x[0] - 1.0);
    out[2] = std::log(x[1]);
    return 0;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> x = {1.0, 0.0};
  std::vector<double> fx(3);
  f(x, fx);
  const qrorb::host::Differences d = qrorb::host::central_differences(f, x, 3);
  const std::vector<std::pair<Int, Int>> entries = {{1, 1}, {2, 1}, {3, 2}};
  const auto rows = qrorb::kit::rows_not_finite(fx, entries, {2.0, inf, inf}, d);
  EXPECT_TRUE(rows.any());
  EXPECT_EQ(rows.residuals, std::vector<Int>({3}));
  EXPECT_EQ(rows.jacobian, std::vector<Int>({2, 3}));
  EXPECT_EQ(rows.differences, std::vector<Int>({2, 3}));
  EXPECT_EQ(rows.all(), std::vector<Int>({2, 3}));

  // Away from the root and the pole every row is finite: nothing named.
  const std::vector<double> y = {2.0, 1.0};
  f(y, fx);
  const qrorb::host::Differences dy = qrorb::host::central_differences(f, y, 3);
  EXPECT_FALSE(qrorb::kit::rows_not_finite(fx, entries, {2.0, 0.5, 1.0}, dy).any());
}

}  // namespace
