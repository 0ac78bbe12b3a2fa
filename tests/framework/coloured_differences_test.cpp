// Central differences by colour groups of a pattern: the same quotients as one variable at a
// time where the pattern holds every entry, in two evaluations a colour and two for each pass
// that moves its variables against each other, and an entry the pattern lacks still found (as its
// own entry, or in the entry of its colour the row reads).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "support/central_difference.h"
#include "support/jacobian_checker.h"

namespace {

using Rows = std::vector<std::vector<std::int64_t>>;

// Four rows of six variables: a chain, so that the colouring puts several variables together.
std::int64_t chain_rows(std::span<const double> x, std::span<double> f) {
  f[0] = x[0] * x[1] + 3.0e5;
  f[1] = std::exp(0.3 * x[1]) - x[2] * x[2];
  f[2] = x[2] / (1.0 + x[3] * x[3]);
  f[3] = x[4] - 2.0 * x[5] + x[3];
  return 0;
}
const Rows kChainPattern = {{1, 2}, {2, 3}, {3, 4}, {4, 5, 6}};
const std::vector<double> kChainAt = {0.7, -1.3, 2.4, 150.0, 0.2, 61.0};

TEST(ColouredDifferences, EqualTheOneAtATimeQuotientsInNoMoreEvaluations) {
  int calls = 0;
  const qrorb::host::ResidualFunction counted = [&calls](std::span<const double> x, std::span<double> f) {
    ++calls;
    return chain_rows(x, f);
  };
  const auto each = qrorb::host::central_differences(chain_rows, kChainAt, 4);
  const auto by_colour = qrorb::test::differences_by_colour(counted, kChainAt, 4, kChainPattern);
  EXPECT_EQ(by_colour.by_row, each.by_row);  // bit for bit
  EXPECT_TRUE(by_colour.errors.empty());
  EXPECT_LE(calls, 2 * static_cast<int>(kChainAt.size()));
  EXPECT_EQ(calls % 2, 0);
}

// Sixteen rows each reading its own variable: one colour, differenced in two evaluations and two
// more for each of the four passes that move every pair of its variables against each other.
TEST(ColouredDifferences, AWideColourTakesFarFewerEvaluationsThanItsVariables) {
  constexpr std::size_t n = 16;
  int calls = 0;
  const qrorb::host::ResidualFunction diagonal = [&calls](std::span<const double> x, std::span<double> f) {
    ++calls;
    for (std::size_t i = 0; i < n; ++i) f[i] = std::sin(x[i]) * (1.0 + static_cast<double>(i));
    return std::int64_t{0};
  };
  Rows pattern(n);
  std::vector<double> at(n);
  for (std::size_t i = 0; i < n; ++i) pattern[i] = {static_cast<std::int64_t>(i + 1)}, at[i] = 0.1 * static_cast<double>(i);
  const auto by_colour = qrorb::test::differences_by_colour(diagonal, at, n, pattern);
  EXPECT_EQ(calls, 2 * (1 + 4));
  EXPECT_EQ(by_colour.by_row, qrorb::host::central_differences(diagonal, at, n).by_row);
}

// A row that reads one variable of a colour and moves a little with another of it as well (its
// pattern lacks that entry): the small slope hides within the tolerance of the large one's entry,
// so only differencing the colour one variable at a time finds it outside the pattern.
TEST(ColouredDifferences, ARowMovingWithTwoVariablesOfOneColourIsDifferencedOneAtATime) {
  const auto rows = [](std::span<const double> x, std::span<double> f) {
    f[0] = 1.0e4 * x[0] + 1.0e-3 * x[1];
    f[1] = x[1];
    return std::int64_t{0};
  };
  const Rows pattern = {{1}, {2}};  // variables 1 and 2 share no row: one colour
  const std::vector<double> at = {2.0, 3.0};
  const auto by_colour = qrorb::test::differences_by_colour(rows, at, 2, pattern);
  EXPECT_EQ(by_colour.by_row, qrorb::host::central_differences(rows, at, 2).by_row);

  qrorb::test::JacobianModel m;
  m.nvar = 2;
  m.nrows = 2;
  m.residual = [&rows](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) { e += rows(x, f); };
  m.jacobian = [&rows](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                       const qrorb::test::JacobianPattern&, std::vector<double>&, std::int64_t& e) {
    e += rows(x, f);
    values[0] = 1.0e4, values[1] = 1.0;
  };
  qrorb::test::CheckOptions o;
  o.differences = &by_colour;
  const auto result = qrorb::test::jacobian_matches(m, qrorb::test::JacobianPattern::coloured(pattern, 2), at, o);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("row 1 depends on variable 2"), std::string::npos) << result.message();
}

// The pattern lacks an entry a row reads: in a colour the row reads nothing else of, the entry is
// found alone; in one it reads another variable of, that entry's difference takes its slope. The
// Jacobian check fails either way, as it fails with the one-at-a-time differences.
TEST(ColouredDifferences, AnEntryThePatternLacksIsStillFound) {
  struct Case {
    const char* what;
    Rows pattern;
  };
  // Row 2 without variable 3, whose colour (that of variable 1) row 2 reads nothing of; row 1
  // without variable 1, whose colour is that of variable 2, which row 1 reads.
  const Case cases[] = {{"row 2 lacks variable 3", {{1, 2}, {2}, {3, 4}, {4, 5, 6}}},
                        {"row 1 lacks variable 1", {{2}, {2, 3}, {3, 4}, {4, 5, 6}}}};
  const auto each = qrorb::host::central_differences(chain_rows, kChainAt, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto by_colour = qrorb::test::differences_by_colour(chain_rows, kChainAt, 4, c.pattern);
    bool differs_or_found = false;
    for (std::size_t i = 0; i < 4; ++i)
      for (std::size_t v = 0; v < kChainAt.size(); ++v) {
        const bool in_pattern = std::find(c.pattern[i].begin(), c.pattern[i].end(),
                                          static_cast<std::int64_t>(v + 1)) != c.pattern[i].end();
        if (!in_pattern && by_colour.by_row[i][v] != 0.0) differs_or_found = true;
        if (in_pattern && by_colour.by_row[i][v] != each.by_row[i][v]) differs_or_found = true;
      }
    EXPECT_TRUE(differs_or_found);
    if (c.pattern[1].size() == 1) {
      EXPECT_EQ(by_colour.by_row[1][2], each.by_row[1][2]) << "found as its own entry";
    }

    // JAC writes the exact slopes of the pattern's entries.
    qrorb::test::JacobianModel m;
    m.nvar = 6;
    m.nrows = 4;
    m.residual = [](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) { e += chain_rows(x, f); };
    m.jacobian = [](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                    const qrorb::test::JacobianPattern& p, std::vector<double>&, std::int64_t& e) {
      e += chain_rows(x, f);
      const double exact[4][6] = {{x[1], x[0], 0, 0, 0, 0},
                                  {0, 0.3 * std::exp(0.3 * x[1]), -2 * x[2], 0, 0, 0},
                                  {0, 0, 1 / (1 + x[3] * x[3]), -2 * x[2] * x[3] / std::pow(1 + x[3] * x[3], 2), 0, 0},
                                  {0, 0, 0, 1, 1, -2}};
      std::size_t k = 0;
      for (std::size_t i = 0; i + 1 < p.row_starts.size(); ++i)
        for (auto n = p.row_starts[i]; n < p.row_starts[i + 1]; ++n, ++k)
          values[k] = exact[i][static_cast<std::size_t>(p.columns[k] - p.col_offset - 1)];
    };
    const auto pattern = qrorb::test::JacobianPattern::coloured(c.pattern, 6);
    qrorb::test::CheckOptions o;
    o.rtol = o.atol = 1e-5;
    o.differences = &by_colour;
    EXPECT_FALSE(qrorb::test::jacobian_matches(m, pattern, kChainAt, o));
    // With the whole pattern both checks pass.
    const auto whole = qrorb::test::differences_by_colour(chain_rows, kChainAt, 4, kChainPattern);
    o.differences = &whole;
    EXPECT_TRUE(qrorb::test::jacobian_matches(m, qrorb::test::JacobianPattern::coloured(kChainPattern, 6), kChainAt, o));
  }
}

}  // namespace
