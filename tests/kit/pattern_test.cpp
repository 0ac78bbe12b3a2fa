// The Jacobian pattern a host hands to JAC: entries grouped by row with repeats dropped, the
// host's column offset, and direction maps (the coloured one must never put two variables of
// one row into the same direction).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace {

using qrorb::kit::Int;
using qrorb::kit::Pattern;
using Entries = std::vector<std::pair<Int, Int>>;

// Two rows sharing no variable may share a direction; two variables of one row may not.
void expect_structurally_orthogonal(const Pattern& p, Int nvar) {
  ASSERT_EQ(p.dir_map.size(), static_cast<std::size_t>(nvar));
  for (Int d : p.dir_map) {
    EXPECT_GE(d, 1);
    EXPECT_LE(d, p.ndir);
  }
  for (std::size_t r = 0; r + 1 < p.row_starts.size(); ++r) {
    std::set<Int> directions;
    for (Int k = p.row_starts[r]; k < p.row_starts[r + 1]; ++k) {
      const Int v = p.columns[static_cast<std::size_t>(k - 1)] - p.col_offset;
      EXPECT_TRUE(directions.insert(p.dir_map[static_cast<std::size_t>(v - 1)]).second)
          << "row " << r + 1 << ": variable " << v << " shares its direction with another of the row";
    }
  }
}

TEST(Pattern, RowsSortedRepeatsDroppedOffsetApplied) {
  const Entries given = {{2, 3}, {1, 4}, {2, 1}, {1, 1}, {2, 3}, {3, 2}, {1, 4}};
  const Pattern p = Pattern::coloured(3, 4, given, 10);
  EXPECT_EQ(p.row_starts, (std::vector<Int>{1, 3, 5, 6}));
  EXPECT_EQ(p.columns, (std::vector<Int>{11, 14, 11, 13, 12}));
  EXPECT_EQ(p.col_offset, 10);
  EXPECT_EQ(p.entries(), (Entries{{1, 1}, {1, 4}, {2, 1}, {2, 3}, {3, 2}}));
}

TEST(Pattern, EntriesOutsideTheRowsAreDropped) {
  const Pattern p = Pattern::one_each(2, 2, {{0, 1}, {1, 1}, {3, 2}, {2, 2}});
  EXPECT_EQ(p.entries(), (Entries{{1, 1}, {2, 2}}));
}

TEST(Pattern, EmptyRowsKeepTheirStart) {
  const Pattern p = Pattern::coloured(3, 2, {{3, 2}});
  EXPECT_EQ(p.row_starts, (std::vector<Int>{1, 1, 1, 2}));
  EXPECT_EQ(p.entries(), (Entries{{3, 2}}));
}

TEST(Pattern, ColouredNeedsAsManyDirectionsAsTheWidestRow) {
  // A diagonal takes one direction; an arrow (dense first row and column) takes all of them.
  Entries diagonal, arrow;
  for (Int i = 1; i <= 5; ++i) {
    diagonal.emplace_back(i, i);
    arrow.emplace_back(1, i);
    arrow.emplace_back(i, 1);
    arrow.emplace_back(i, i);
  }
  const Pattern d = Pattern::coloured(5, 5, diagonal);
  EXPECT_EQ(d.ndir, 1);
  expect_structurally_orthogonal(d, 5);
  const Pattern a = Pattern::coloured(5, 5, arrow);
  EXPECT_EQ(a.ndir, 5);
  expect_structurally_orthogonal(a, 5);
  // A band of width three: three directions, whatever the size.
  Entries band;
  for (Int i = 1; i <= 12; ++i)
    for (Int j = std::max<Int>(i - 1, 1); j <= std::min<Int>(i + 1, 12); ++j) band.emplace_back(i, j);
  const Pattern b = Pattern::coloured(12, 12, band, 3);
  EXPECT_EQ(b.ndir, 3);
  expect_structurally_orthogonal(b, 12);
}

TEST(Pattern, OneDirectionPerVariable) {
  const Pattern p = Pattern::one_each(2, 3, {{1, 1}, {2, 3}});
  EXPECT_EQ(p.dir_map, (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(p.ndir, 3);
  EXPECT_EQ(Pattern::one_each(0, 0, {}).ndir, 0);
}

TEST(Pattern, WithDirectionsKeepsTheEntries) {
  const Pattern p = Pattern::coloured(2, 2, {{1, 1}, {2, 2}}, 5);
  const Pattern q = p.with_directions({2, 1}, 2);
  EXPECT_EQ(q.entries(), p.entries());
  EXPECT_EQ(q.columns, p.columns);
  EXPECT_EQ(q.dir_map, (std::vector<Int>{2, 1}));
  EXPECT_EQ(q.ndir, 2);
  EXPECT_EQ(p.ndir, 1);
}

}  // namespace
