// The reference column at its solution laid out bottom up: every row of the column vanishes to
// rounding; the property pass changes nothing there; the index dump.
#include "column/reference_column.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>

#include "column/colres_call.h"
#include "qrorb/option_words.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

std::string reference_golden(const std::string& name) {
  std::ifstream in(std::string(QRORB_TEST_DATA_DIR) + "/column/golden/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(ReferenceColumn, EveryRowVanishesAtTheBottomUpSolution) {
  ASSERT_FALSE(HasFatalFailure());
  const ColresRun run = colres(c, ids, opt, x, sizes.neq);
  EXPECT_EQ(run.ierr, 0);
  bool gaps = true;
  EXPECT_EQ(rows_written(run.f, gaps), sizes.neq);
  EXPECT_FALSE(gaps);
  // Each row against its largest term: the product of the two largest magnitudes among the
  // variables the row's pattern names (every term is a product of at most a factor and those).
  const ColumnPattern pat = c.pattern(ids, opt, sizes.neq, sizes.nnz);
  std::vector<std::vector<double>> mags(static_cast<std::size_t>(sizes.neq));
  for (std::size_t e = 0; e < static_cast<std::size_t>(sizes.nnz); ++e) {
    const qr_int row = pat.rows[e], col = pat.cols[e];
    if (row >= 1 && row <= sizes.neq && col >= 1 && col <= sizes.nvar)
      mags[static_cast<std::size_t>(row - 1)].push_back(std::abs(X(col)));
  }
  for (qr_int i = 1; i <= sizes.neq; ++i) {
    std::vector<double>& m = mags[static_cast<std::size_t>(i - 1)];
    std::sort(m.rbegin(), m.rend());
    const double scale = std::max(1.0, m.empty() ? 1.0 : m[0]) * std::max(1.0, m.size() > 1 ? m[1] : 1.0);
    EXPECT_LE(std::abs(run.f[static_cast<std::size_t>(i - 1)]), 1e-9 * scale) << "row " << i;
  }
  // Arguments 41 and 42: each tray's vapour and liquid molar flows.
  for (qr_int k = 1; k <= 8; ++k) {
    EXPECT_EQ(run.vpos[static_cast<std::size_t>(k - 1)], t0 + (k - 1) * 19 + 1);
    EXPECT_EQ(run.lpos[static_cast<std::size_t>(k - 1)], t0 + (k - 1) * 19 + 10);
  }
}

TEST_F(ReferenceColumn, PropertyPassChangesNothingAtTheSolution) {
  ASSERT_FALSE(HasFatalFailure());
  std::vector<double> after = x;
  EXPECT_EQ(colfug(c, ids, opt, after), 0);
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR(after[i], x[i], 1e-11 * std::max(1.0, std::abs(x[i]))) << i + 1;
  // Disturbed enthalpies and coefficients come back; with both stores off nothing moves.
  std::vector<double> disturbed = x;
  for (qr_int k = 1; k <= 8; ++k) {
    const std::size_t q = static_cast<std::size_t>(t0 + (k - 1) * 19 - 1);
    disturbed[q + 4] += 50, disturbed[q + 13] -= 50, disturbed[q + 8] *= 1.1, disturbed[q + 17] *= 0.9;
  }
  std::vector<double> off = disturbed;
  EXPECT_EQ(colfug(c, ids, opt, off, false, false), 0);
  EXPECT_EQ(off, disturbed);
  EXPECT_EQ(colfug(c, ids, opt, disturbed), 0);
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR(disturbed[i], x[i], 1e-9 * std::max(1.0, std::abs(x[i]))) << i + 1;
}

// The fixture's column has the full pattern (sparsity code 3), whose sizes and pattern take every
// component as distributing: the residual walk and the property pass take that range too, and
// read nothing outside the trays' blocks, when THERMO_OPT words 13 and 14 lie outside the
// component list or are reversed (words the feed's flash block takes as the whole list as well).
TEST_F(ReferenceColumn, FullPatternTakesEveryComponentWhateverTheRangeWords) {
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(c.gen_opt[GEN_OPT_SPARSITY], 3);
  const ColresRun whole = colres(c, ids, opt, x, sizes.neq);
  std::vector<double> refreshed = x;
  colfug(c, ids, opt, refreshed);
  const std::pair<qr_int, qr_int> ranges[] = {{0, 9}, {2, 1}, {-3, 0}};
  for (const auto& [first, last] : ranges) {
    SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last));
    std::vector<qr_int> words = opt;
    words[THERMO_OPT_DIST_FIRST - 1] = first;
    words[THERMO_OPT_DIST_LAST - 1] = last;
    const ColresRun run = colres(c, ids, words, x, sizes.neq);
    EXPECT_EQ(run.ierr, 0) << messages();
    for (std::size_t r = 0; r < static_cast<std::size_t>(sizes.neq); ++r)
      ASSERT_EQ(run.f[r], whole.f[r]) << "row " << r + 1;
    EXPECT_EQ(run.vpos, whole.vpos);
    std::vector<double> y = x;
    EXPECT_EQ(colfug(c, ids, words, y), 0);
    EXPECT_EQ(y, refreshed);
  }
}

TEST_F(ReferenceColumn, IndexDumpListsEveryTrayAndTheFeedFlash) {
  ASSERT_FALSE(HasFatalFailure());
  c.gen_opt[GEN_OPT_TRACE_LEVEL] = 10;
  clear(kOutUnit);
  ColresOptions o;
  o.unit = kOutUnit;
  colres(c, ids, opt, x, sizes.neq, o);
  const std::string text = captured(kOutUnit);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8 * 31 + 31);
  EXPECT_TEXT(reference_golden("reference_dump.txt"), text);
}

}  // namespace
}  // namespace qrorb::test
