// The tier model against hand arithmetic: the rows vanish at the tier amounts a total gives,
// the smoothed minimum's shift at a limit, ties of the exact minimum split half and half, the
// shapes without limits, a count the host hands in kept, the report's cases, and the pattern the
// instance gives from its layout.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <utility>

#include "economics/economics_fixture.h"
#include "qrorb/economics.h"
#include "qrorb/host_differences.hpp"
#include "support/golden.h"

namespace qrorb::test {
namespace {

using kit::Int;

class TierTest : public HostFixture {};

std::vector<double> tier_rows(Int n, Int smooth, double e, const std::vector<double>& x, Int& err) {
  std::vector<double> f(static_cast<std::size_t>(std::max<Int>(n + 1, 1)) + 1, 99.0);
  KAV_TIERRES(x.data(), f.data(), &n, &smooth, &e, &err);
  EXPECT_EQ(f.back(), 99.0);  // nothing past the rows
  f.pop_back();
  return f;
}

TEST_F(TierTest, RowsVanishAtTheTiersATotalGives) {
  struct Case {
    const char* what;
    Int n, smooth;
    double e;
    std::vector<double> x;  // S, T_1 .. T_n+1, L_1 .. L_n
  };
  const std::vector<Case> cases = {
      {"limits 100 and 250, total 300", 2, 0, 0.0, {300, 100, 150, 50, 100, 250}},
      {"the same with total 80", 2, 0, 0.0, {80, 80, 0, 0, 100, 250}},
      {"smoothed with e = 0", 2, 1, 0.0, {300, 100, 150, 50, 100, 250}},
      {"three limits, total in the third tier", 3, 0, 0.0, {35, 10, 10, 15, 0, 10, 20, 40}},
      {"no limit: the total is the one tier", 0, 0, 0.0, {42, 42}},
  };
  for (const Case& c : cases) {
    Int err = 0;
    for (double r : tier_rows(c.n, c.smooth, c.e, c.x, err)) EXPECT_DOUBLE_EQ(r, 0.0) << c.what;
    EXPECT_EQ(err, 0);
  }
}

TEST_F(TierTest, SmoothedAtALimitShiftsHalfTheSmoothingValue) {
  // n = 1, S = L_1 = 50, e = 2: T_1 = S - e/2 and T_2 = e/2 make both rows vanish.
  Int err = 0;
  const auto f = tier_rows(1, 1, 2.0, {50, 49, 1, 50}, err);
  EXPECT_NEAR(f[0], 0.0, 1e-12);
  EXPECT_NEAR(f[1], 0.0, 1e-12);
}

TEST_F(TierTest, WithoutLimitsTheRowIsTheTotalAndAHandedInCountStays) {
  Int err = 5;
  const auto f = tier_rows(-1, 0, 0.0, {7.5}, err);
  EXPECT_EQ(f, std::vector<double>{7.5});
  EXPECT_EQ(err, 5);
  // The instance sizes what those rows use: the total and its one row (the layout's 2n + 2
  // variables and n + 1 rows would be none).
  Configured c = configure(block_words("tier", "TIER", {"N=-1"}));
  const kit::Sizes s = c.instance->sizes();
  EXPECT_EQ((std::vector<Int>{s.nvar, s.neq, s.nnz}), (std::vector<Int>{1, 1, 1}));
  EXPECT_EQ(c.instance->labels(), std::vector<std::string>{"TOTAL"});
}

TEST_F(TierTest, ATieOfTheExactMinimumSplitsItsDerivativeHalfAndHalf) {
  // n = 2, S = L_1 = 100: rows 2 and 3 hold m(S, L_1).
  Configured c = configure(block_words("tier", "TIER", {"N=2"}));
  const std::vector<double> x = {100, 100, 0, 0, 100, 250};
  const auto j = dense(*c.instance, x);
  // Row 2: T_2 - m(S, L_2) + m(S, L_1): dS = -1 + 0.5, dL_1 = 0.5, dL_2 = 0.
  EXPECT_DOUBLE_EQ(j[1][0], -0.5);
  EXPECT_DOUBLE_EQ(j[1][4], 0.5);
  EXPECT_DOUBLE_EQ(j[1][5], 0.0);
  // Row 3: T_3 - S + m(S, L_2): S below L_2, so dS = -1 + 1.
  EXPECT_DOUBLE_EQ(j[2][0], 0.0);
  // Smoothed with e = 0 at the same tie: the smooth minimum's own slope (half each) too.
  Configured s = configure(block_words("tier", "TIER", {"N=2", "SMOOTH=1", "E=0"}));
  const auto js = dense(*s.instance, x);
  EXPECT_DOUBLE_EQ(js[1][4], 0.5);
}

TEST_F(TierTest, Reports) {
  struct Case {
    const char* golden;
    std::vector<std::string> words;
    std::vector<double> x;
  };
  const std::vector<Case> cases = {
      // Smoothing line with switch 1; a negative total shown as 0, a tier of -5 as -5, 5e-7 as 0.
      {"tier_report_smoothed", {"N=2", "SMOOTH=1", "E=0.5"}, {-5, -5, 5e-7, 3, 100, 250}},
      // Switch 2 smooths without the line.
      {"tier_report_switch_2", {"N=1", "SMOOTH=2", "E=0.5"}, {80, 80, 0, 100}},
  };
  for (const Case& k : cases) {
    clear(kReportUnit);
    Configured c = configure(block_words("tier", "TIER", k.words));
    c.instance->report(k.x.data(), kReportUnit);
    expect_golden_file(std::string("economics/golden/") + k.golden + ".txt", captured(kReportUnit));
  }
  // Without limits the total alone; a format beginning NONE nothing.
  clear(kReportUnit);
  const Int n = -1, smooth = 0, unit = kReportUnit;
  const double e = 0, x = 12;
  KAV_TIERRPT("T1", "D", &x, &n, &smooth, &e, "FULL", &unit, 2, 1);
  const std::string total = captured(kReportUnit);
  EXPECT_NE(total.find("Total"), std::string::npos);
  EXPECT_EQ(total.find("Tier  1"), std::string::npos);
  clear(kReportUnit);
  KAV_TIERRPT("T1", "D", &x, &n, &smooth, &e, "NONEXYZ", &unit, 2, 1);
  EXPECT_EQ(captured(kReportUnit), "");
}

TEST(GlobalParameters, SizesAreTheCountAlone) {
  for (Int n : {Int{5}, Int{0}, Int{-3}}) {
    Int nvar = 99, neq = 99, nnz = 99;
    KAV_GLOBALPARAMNMZ(&n, &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, n);
    EXPECT_EQ(neq, 0);
    EXPECT_EQ(nnz, 0);
  }
}

// The exact minimum has no slope along a limit the total is below: a structure probed at such a
// state drops the limit from its rows, and the Jacobian would lose the entry once the total
// crosses it. The instance gives its pattern from the layout instead.
TEST_F(TierTest, ThePatternKeepsTheLimitsTheTotalIsBelow) {
  Configured c = configure(block_words("below_both", "TIER", {"N=2"}));
  kit::Instance& m = *c.instance;
  const std::vector<double> x = {80, 80, 0, 0, 100, 250};  // S, T_1 .. T_3, L_1, L_2
  Int errors = 0;
  const auto probed = host::probe_structure([&m](std::span<const double> at,
                                                 std::span<double> f) { return m.residuals(at.data(), f.data()); },
                                            x, static_cast<std::size_t>(m.sizes().neq), errors);
  EXPECT_EQ(errors, 0);
  using Entries = std::set<std::pair<Int, Int>>;
  const Entries limits = {{2, 5}, {2, 6}, {3, 6}};
  for (const auto& e : probed) EXPECT_EQ(limits.count({e.first, e.second}), 0u) << "the probe saw a limit's slope";

  ASSERT_TRUE(m.has_pattern());
  std::vector<std::pair<Int, Int>> entries;
  EXPECT_EQ(m.pattern(entries), 0);
  const Entries expected = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 1}, {2, 5}, {2, 6}, {3, 4}, {3, 1}, {3, 6}};
  EXPECT_EQ(Entries(entries.begin(), entries.end()), expected);
  EXPECT_EQ(static_cast<Int>(entries.size()), m.sizes().nnz);
}

}  // namespace
}  // namespace qrorb::test
