// The kettle-bundle block against independent oracles: the covered fraction against the area of
// a circle segment integrated numerically, the joins of the fitted section, sizes and positions,
// the pattern against the twin's nonzeros, rows by hand, the twin against differences, the
// keywords with their boxes, the level box and the report.
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "models/exchangers/amax_twins.h"
#include "qrorb/amax.h"
#include "support/central_difference.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace {

using Int = std::int64_t;
using qrorb::test::kMessageUnit;
using qrorb::test::kReportUnit;

// Method and orientation are both plain integers that share the values 1 and 2, so swapped
// arguments still compile, and the rigorous horizontal pair (1, 1) would not show the swap.
constexpr Int kRigorous = 1, kApproximate = 2, kHorizontal = 1, kVertical = 2;
// The fitted section is taken to join its end sections at this height and, by symmetry about the
// middle, at 1 minus it; the fitted-section test steps across both.
constexpr double kJoin = 0.0037749613374298435;

// Starts the result at -1, outside the range 0 to 1 of a fraction, so a call that leaves it
// unwritten fails the comparisons instead of passing as dry.
double fraction(double h, Int method, Int orientation) {
  double f = -1.0;
  KAV_FCTCVRD(&h, &f, &method, &orientation);
  return f;
}

// Value and slope of the covered fraction through the twin with one direction.
std::pair<double, double> fraction_twin(double h, Int method, Int orientation) {
  const Int one = 1, ld = 1, unused = 0;
  // A seed of 1 makes the returned gradient the slope df/dh itself; one direction means all
  // leading dimensions are 1.
  const double gh = 1.0;
  double f = 0.0, gf = 0.0;
  G_KAV_FCTCVRD(&one, &h, &gh, &ld, &f, &gf, &ld, &method, &orientation, &unused, &unused, &unused);
  return {f, gf};
}

// Share of a circle of unit diameter below height h, by Simpson's rule over the angle
// y = (1 - cos t) / 2, where the strip width is sin t and dy = sin t / 2 dt.
double segment_share(double h) {
  // Inverts y = (1 - cos t) / 2 at the upper limit: h = 0.5 gives pi/2 and h = 1 gives pi. The
  // substitution removes the infinite slope of the strip width at the circle's lowest point, which
  // would spoil Simpson's convergence in y.
  const double top = std::acos(1.0 - 2.0 * h);
  // Simpson's rule needs an even number of intervals; the weights below run 1, 4, 2, ..., 4, 1.
  const int n = 4000;
  const double step = top / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double t = i * step, s = std::sin(t);
    const double w = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sum += w * s * s / 2.0;
  }
  // Divides by the area of the whole unit-diameter circle, pi/4. At h = 1 the integral of sin^2 t
  // / 2 from 0 to pi is pi/4 too, so the share is 1.
  return sum * step / 3.0 / (std::numbers::pi / 4.0);
}

TEST(KettleFraction, EndsAndVerticalBundle) {
  struct Case {
    double h;
    Int method, orientation;
    double want;
  };
  // Heights outside 0 to 1 are held at the nearer end whatever the method, and a vertical bundle's
  // fraction is the height itself.
  for (const Case& c : {Case{-0.1, kRigorous, kHorizontal, 0.0}, Case{-0.1, kApproximate, kHorizontal, 0.0},
                        Case{1.2, kRigorous, kHorizontal, 1.0}, Case{1.2, kApproximate, kVertical, 1.0},
                        Case{0.3, kRigorous, kVertical, 0.3}, Case{0.7, kApproximate, kVertical, 0.7},
                        Case{0.0, kApproximate, kHorizontal, 0.0}, Case{1.0, kApproximate, kHorizontal, 1.0}}) {
    EXPECT_NEAR(fraction(c.h, c.method, c.orientation), c.want, 1e-13) << c.h << " " << c.method;
    const auto [v, slope] = fraction_twin(c.h, c.method, c.orientation);
    // Compared exactly: the twin must carry the same value as the plain routine, not merely one
    // close to it.
    EXPECT_EQ(v, fraction(c.h, c.method, c.orientation));
    const double want_slope = (c.orientation == kVertical && c.h >= 0.0 && c.h <= 1.0) ? 1.0 : 0.0;
    // The slope of a horizontal bundle exactly at 0 and 1 is left unasserted; outside the range it
    // must be 0, and for a vertical bundle within it 1.
    if (c.h < 0.0 || c.h > 1.0 || c.orientation == kVertical) {
      EXPECT_EQ(slope, want_slope) << c.h;
    }
  }
}

TEST(KettleFraction, HalfFullAndTheMethodsApart) {
  EXPECT_NEAR(fraction(0.5, kRigorous, kHorizontal), 0.5, 1e-13);
  EXPECT_NEAR(fraction(0.5, kApproximate, kHorizontal), 0.5, 1e-13);
  // The methods agree at the middle, so a quarter height is used to show that the method code has
  // an effect: the exact share there is about 0.1955 and the fit lies about 0.001 below it.
  EXPECT_NEAR(fraction(0.25, kRigorous, kHorizontal) - fraction(0.25, kApproximate, kHorizontal), 0.001003, 5e-7);
}

TEST(KettleFraction, AgainstTheSegmentAreaIntegrated) {
  // The heights 0.002 and 0.998 lie beyond the fit's joins, so its end sections are measured as
  // well as the fitted middle.
  for (double h : {0.002, 0.01, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.99, 0.998}) {
    const double share = segment_share(h);
    EXPECT_NEAR(fraction(h, kRigorous, kHorizontal), share, 1e-12) << h;
    // The fit is held to 2e-3 where the rigorous formula is held to 1e-12; the difference of 0.001
    // at a quarter height shows that a tighter bound would fail.
    EXPECT_NEAR(fraction(h, kApproximate, kHorizontal), share, 2e-3) << h;
  }
}

TEST(KettleFraction, FittedSectionContinuousAtItsJoins) {
  for (double join : {kJoin, 1.0 - kJoin}) {
    // The step must be small enough that the curve's own change over 2e-10 stays inside the
    // tolerances, leaving a jump in value or slope as the cause of a failure.
    const double d = 1e-10;
    const auto below = fraction_twin(join - d, kApproximate, kHorizontal);
    const auto above = fraction_twin(join + d, kApproximate, kHorizontal);
    EXPECT_NEAR(below.first, above.first, 1e-9) << join;
    EXPECT_NEAR(below.second, above.second, 1e-6 * std::fabs(above.second)) << join;
  }
}

// Half full too, where the fraction is smooth and the distance from the middle has its kink: the
// slope is the section's, whichever side of the middle the branch takes.
TEST(KettleFraction, SlopeAgainstDifferences) {
  for (Int method : {kRigorous, kApproximate})
    for (double h : {0.001, 0.05, 0.25, 0.49, 0.5, 0.51, 0.8, 0.999}) {
      // Differences the plain routine, not the twin's value, so the slope is checked against code
      // that carries no derivatives.
      const double diff = qrorb::test::central_difference([&](double x) { return fraction(x, method, kHorizontal); },
                                                          h);
      EXPECT_NEAR(fraction_twin(h, method, kHorizontal).second, diff, 1e-6 * (1.0 + std::fabs(diff)))
          << method << " " << h;
    }
}

TEST(KettleSizes, CountsAndPositions) {
  struct Case {
    Int n, nvar, neq, nnz;
  };
  // For n = 3 there are 3 pairs: 8 + 2*3 + 3 = 17 variables, 4 + 3 + 3 = 10 rows and 11 + 7*3 +
  // 3*3 = 41 entries. The exchanger area is not among these variables. Counts outside 1 to 9 add
  // nothing.
  for (const Case& c : {Case{1, 10, 5, 18}, Case{3, 17, 10, 41}, Case{9, 62, 49, 182}, Case{0, 0, 0, 0},
                        Case{10, 0, 0, 0}, Case{-2, 0, 0, 0}}) {
    // Unequal nonzero starts show that the routine adds to the host's running totals rather than
    // setting them, and that no two totals are mixed up.
    Int v = 7, e = 5, z = 3;
    KAV_AMAXNMZ(&c.n, &v, &e, &z);
    EXPECT_EQ(v - 7, c.nvar) << c.n;
    EXPECT_EQ(e - 5, c.neq) << c.n;
    EXPECT_EQ(z - 3, c.nnz) << c.n;
  }
  const Int s = 21, n = 3, unused = 0;
  Int p[12];
  KAV_AMAXIDX(&s, &n, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &p[10], &p[11], &unused);
  // Eight scalars take 21 to 28; then the levels start at 29, the relative levels at 32 and the
  // biases at 35, three of each. The last value, 37, is the block's final position, 21 + 17 - 1.
  const std::vector<Int> want{21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 35, 37};
  EXPECT_EQ(std::vector<Int>(p, p + 12), want);
}

// The block laid out in one vector: the exchanger area at position 1, the block from 2 on.
struct Block {
  Int n, method = kRigorous, source = 1, orientation = kHorizontal;
  std::vector<double> x;
  // The leading 1 is the exchanger area, which lies outside the block's own count: n = 2 gives 1 +
  // 8 + 4 + 1 = 14.
  Int nvar() const { return 1 + 8 + 2 * n + n * (n - 1) / 2; }
  Int nrows() const { return 4 + n + n * (n - 1) / 2; }
  // Positions count from 1 as in the routines, while the vector counts from 0; the same shift
  // appears wherever level, rel or bias indexes x.
  const double* at(Int pos) const { return x.data() + (pos - 1); }
  Int level(Int k) const { return 10 + k - 1; }
  Int rel(Int k) const { return 10 + n + k - 1; }
  // For n = 2 the levels sit at 10 and 11, the relative levels at 12 and 13, and the single bias
  // at 14.
  Int bias(Int p) const { return 10 + 2 * n + p - 1; }

  // n is declared before x and so is set before nvar() sizes the vector; reordering the members
  // would break this.
  explicit Block(Int bundles) : n(bundles), x(static_cast<std::size_t>(nvar())) {
    const double scalars[] = {55.0, 100.0, 60.0, 40.0, 1.2, 2.0, 80.0, 20.0, 0.05};
    std::copy(std::begin(scalars), std::end(scalars), x.begin());
    for (Int k = 1; k <= n; ++k) {
      x[level(k) - 1] = 75.0 - 7.0 * k;
      // Keeps the relative levels inside 0 to 1, away from the clamps and the middle: 0.3, 0.45
      // and 0.6 for n = 3. A clamped fraction has zero slope and would drop entries from the
      // twin's nonzeros.
      x[rel(k) - 1] = 0.15 + 0.6 * k / (n + 1.0);
    }
    for (Int p = 1; p <= n * (n - 1) / 2; ++p) x[bias(p) - 1] = 1.5 * p;
  }

  // Rows after a counter of `first`; returns the counter and the error count.
  std::pair<Int, Int> res(std::vector<double>& f, Int first = 0, Int ierr = 0) const {
    // The counter goes in as the number of rows already written and comes back as the last one, so
    // f must have room for first + nrows() values.
    Int row = first;
    const Int unused = 0;
    // The final 2 is the length of the name "K1", passed apart from the text; a longer name needs
    // it changed.
    KAV_AMAXRES(x.data(), f.data(), "K1", &row, &method, &source, &orientation, &n, at(1), at(2), at(3), at(4), at(5),
                at(6), at(7), at(8), at(9), at(10), at(10 + n), at(10 + 2 * n), &unused, &kMessageUnit, &ierr, 2);
    return {row, ierr};
  }

  // The twin with one direction per variable: rows' values and d row / d variable.
  std::vector<std::vector<double>> twin(std::vector<double>& f) const {
    const Int g = nvar(), unused = 0;
    std::vector<double> seed(static_cast<std::size_t>(g * g), 0.0), gf(static_cast<std::size_t>(g * nrows()), 0.0);
    // An identity seed gives each variable its own direction, so one call returns the whole
    // Jacobian.
    for (Int i = 0; i < g; ++i) seed[static_cast<std::size_t>(i * g + i)] = 1.0;
    // Mirrors at(): the seed column for the variable at the same position. The two must be passed
    // with equal positions, or slopes land under the wrong variable.
    const auto sd = [&](Int pos) { return seed.data() + (pos - 1) * g; };
    Int row = 0, ierr = 0;
    G_KAV_AMAXRES(&g, x.data(), seed.data(), &g, f.data(), gf.data(), &g, "K1", &row, &method, &source, &orientation,
                  &n, at(1), sd(1), &g, at(2), sd(2), &g, at(3), sd(3), &g, at(4), sd(4), &g, at(5), sd(5), &g, at(6),
                  sd(6), &g, at(7), sd(7), &g, at(8), sd(8), &g, at(9), sd(9), &g, at(10), sd(10), &g, at(10 + n),
                  sd(10 + n), &g, at(10 + 2 * n), sd(10 + 2 * n), &g, &unused, &kMessageUnit, &ierr, 2);
    // The twin stores g derivatives together for each row, so entry (r, v) is at r * g + v;
    // copying them out lets the tests index by row and then variable.
    std::vector<std::vector<double>> jac(static_cast<std::size_t>(nrows()),
                                         std::vector<double>(static_cast<std::size_t>(g)));
    for (Int r = 0; r < nrows(); ++r)
      for (Int v = 0; v < g; ++v)
        jac[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)] = gf[static_cast<std::size_t>(r * g + v)];
    return jac;
  }

  std::set<std::pair<Int, Int>> pattern() const {
    const Int unused = 0, area = 1, s = 2;
    Int p[12];
    KAV_AMAXIDX(&s, &n, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &p[10], &p[11],
                &unused);
    const Int nnz = 11 + 7 * n + 3 * (n * (n - 1) / 2);
    // One element more than the expected count, filled with -7, serves as a guard: an entry
    // written past the end of the rows changes it.
    std::vector<Int> rows(static_cast<std::size_t>(nnz + 1), -7), cols(rows);
    Int row = 0, count = 0;
    KAV_AMAXAS(&source, &unused, &n, &row, &count, cols.data(), rows.data(), &area, &p[0], &p[1], &p[2], &p[3], &p[4],
               &p[5], &p[6], &p[7], &p[8], &p[9], &p[10]);
    EXPECT_EQ(count, nnz);
    EXPECT_EQ(row, nrows());
    EXPECT_EQ(rows.back(), -7);
    std::set<std::pair<Int, Int>> entries;
    for (Int k = 0; k < count; ++k)
      entries.insert({rows[static_cast<std::size_t>(k)], cols[static_cast<std::size_t>(k)]});
    // The set merges repeated positions, so a smaller size than the count means that a row and
    // column pair was listed twice.
    EXPECT_EQ(static_cast<Int>(entries.size()), count) << "an entry twice";
    return entries;
  }
};

class Kettle : public qrorb::test::HostFixture {};

TEST_F(Kettle, RowsByHand) {
  Block b(2);
  b.orientation = kVertical;  // fractions are the relative levels themselves
  // The state follows the block's order: the area, eight scalars, levels 70 and 50, relative
  // levels 0.4 and 0.25, and the bias 5.
  b.x = {50.0, 100.0, 60.0, 40.0, 1.2, 2.0, 80.0, 20.0, 0.05, 70.0, 50.0, 0.4, 0.25, 5.0};
  std::vector<double> f(10, -99.0);
  // Starting after 3 rows must leave the first three values at -99 and end at 3 + 7 = 10.
  const auto [row, ierr] = b.res(f, 3);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(ierr, 0);
  // The area row is 50 - 60 = -10. The covered row is 60 - 100 * (0.4 + 0.25) / 2 = 27.5. The
  // areas 60 and 40 add up to 100, giving 0. The next values agree with (80 - 20) * 0.05 - 2 = 1
  // and (70 - 80) * 0.05 + 1.2 * 2 * (1 - 0.4) = 0.94; 50 and 0.25 give 0.3 likewise. The bias row
  // is 5 - 70 + 50 = -15.
  const std::vector<double> want{-99.0, -99.0, -99.0, -10.0, 27.5, 0.0, 1.0, 0.94, 0.3, -15.0};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(f[i], want[i], 1e-13) << i;
  b.source = 2;
  b.res(f);
  EXPECT_NEAR(f[0], 10.0, 1e-13);  // the area against the uncovered part
}

TEST_F(Kettle, PatternIsTheTwinsNonzerosAndTheTwinIsTheDerivative) {
  // One bundle has no pairs and so no bias rows; three give three pairs, enough for an error in
  // their order to show.
  for (Int n : {1, 3})
    for (Int method : {kRigorous, kApproximate})
      for (Int orientation : {kHorizontal, kVertical})
        for (Int source : {1, 2}) {
          Block b(n);
          b.method = method, b.orientation = orientation, b.source = source;
          SCOPED_TRACE(testing::Message() << n << " " << method << " " << orientation << " " << source);
          std::vector<double> f(static_cast<std::size_t>(b.nrows())), ft(f.size());
          b.res(f);
          const auto jac = b.twin(ft);
          EXPECT_EQ(ft, f);
          // Positions are stored from 1 to match what the pattern routine returns.
          std::set<std::pair<Int, Int>> nonzeros;
          for (Int r = 0; r < b.nrows(); ++r)
            for (Int v = 0; v < b.nvar(); ++v)
              if (jac[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)] != 0.0)
                nonzeros.insert({r + 1, v + 1});
          // A vertical bundle's fraction has no slope in the area method, so the pattern holds
          // all the twin's nonzeros and, horizontal, exactly them.
          const auto pattern = b.pattern();
          for (const auto& e : nonzeros) EXPECT_TRUE(pattern.count(e)) << e.first << "," << e.second;
          if (orientation == kHorizontal) {
            // Equality relies on the constructor's state, where no slope happens to vanish; a
            // relative level outside 0 to 1 would lose entries here though the pattern is right.
            EXPECT_EQ(nonzeros, pattern);
          }
          const auto diff = qrorb::host::central_differences(
              [&](std::span<const double> x, std::span<double> out) {
                // Works on a copy, so the method, orientation and source of the case are kept
                // while b.x, the point being differenced, stays unchanged.
                Block p = b;
                p.x.assign(x.begin(), x.end());
                std::vector<double> g(out.size());
                const Int errors = p.res(g).second;
                std::copy(g.begin(), g.end(), out.begin());
                return errors;
              },
              b.x, f.size());
          for (Int r = 0; r < b.nrows(); ++r)
            for (Int v = 0; v < b.nvar(); ++v)
              EXPECT_NEAR(jac[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)],
                          diff.by_row[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)], 1e-6)
                  << r + 1 << "," << v + 1;
        }
}

TEST_F(Kettle, BiasRowsInPairOrder) {
  Block b(3);
  std::vector<double> f(static_cast<std::size_t>(b.nrows()));
  b.res(f);
  const std::vector<std::pair<Int, Int>> pairs{{1, 2}, {1, 3}, {2, 3}};
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto [i, j] = pairs[p];
    // The bias less the first level plus the second: for pair (1, 2) this is 1.5 - 68 + 61 = -5.5.
    // Pairs run with the first bundle slowest.
    const double want = b.x[b.bias(p + 1) - 1] - b.x[b.level(i) - 1] + b.x[b.level(j) - 1];
    // Index 7 skips the four rows of the areas and scalars and the three rows of the single
    // bundles.
    EXPECT_DOUBLE_EQ(f[7 + p], want) << p;
  }
}

TEST_F(Kettle, AllBundlesDryWritesTheLevelBoxAndCountsOne) {
  Block b(2);
  // A relative level of exactly 0 counts as dry, the same as a negative one.
  b.x[b.rel(1) - 1] = 0.0;
  b.x[b.rel(2) - 1] = -0.2;
  std::vector<double> f(static_cast<std::size_t>(b.nrows()), -99.0);
  const auto [row, ierr] = b.res(f, 0, 3);
  EXPECT_EQ(row, b.nrows());
  // The count rises from 3 to 4: one error for the block, not one for each dry bundle.
  EXPECT_EQ(ierr, 4);
  // The error does not stop the evaluation; all rows are still written.
  for (double v : f) EXPECT_NE(v, -99.0);
  const std::string stars = "  " + std::string(56, '*');
  EXPECT_TEXT(qrorb::test::lines({"", "", stars, "", "     ERROR IN MODEL K1 (AMAX)",
                                  "     LEVELS IN ALL KETTLE EXCHANGERS ARE BELOW TUBE BUNDLE", "",
                                  "     CHECK INPUT VALUES OF:", "", "            LEVEL                  ",
                                  "            LEVEL AT TOP OF BUNDLE ", "            SPAN                   ",
                                  "            DIAMETER OF BUNDLE     ", "", stars}),
              messages());
  // Messages accumulate on the unit, so the first box must be cleared before checking that the
  // second call writes none.
  clear(kMessageUnit);
  b.x[b.rel(2) - 1] = 0.1;  // one bundle wet: no box
  EXPECT_EQ(b.res(f).second, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(Kettle, BundleCountOutOfRangeAddsAndWritesNothing) {
  Block b(1);
  // Set after construction, so the vector keeps the ten values of one bundle and the pointers
  // handed to the routine still point at storage.
  b.n = 0;
  std::vector<double> f(3, -99.0);
  EXPECT_EQ(b.res(f, 1), std::make_pair(Int{1}, Int{0}));
  EXPECT_EQ(f, std::vector<double>(3, -99.0));
  EXPECT_EQ(messages(), "");
}

// One statement through the keyword handler, split as the host's keyword reader splits it.
struct Options {
  Int max_area = 0, source = 1, orientation = 1, n = 1, method = 1, ierr = 0;
  bool cfg(const std::string& statement, Int line_no = 12) {
    // The statement must contain an equals sign; the word loop and the value's limits both rest on
    // its position.
    const auto eq = statement.find('=');
    // Four words of four characters, blank where the keyword has fewer: "MAXIMUM AREA CALCULATION"
    // becomes "MAXI", "AREA", "CALC" and a blank word.
    std::string words(16, ' ');
    std::size_t k = 0, i = 0;
    while (k < 4 && i < eq) {
      while (i < eq && statement[i] == ' ') ++i;
      std::size_t j = i;
      while (j < eq && statement[j] != ' ') ++j;
      // Blanks before the equals sign leave an empty word at the end of the scan; this keeps it
      // from being stored or counted.
      if (j > i)
        words.replace(4 * k++, std::min<std::size_t>(4, j - i), statement.substr(i, std::min<std::size_t>(4, j - i)));
      i = j;
    }
    // Both limits count from 1 and include the ends. In "NUMBER OF BUNDLES = 4" the sign is
    // character 19, so the value runs from 20, still a blank, to 21.
    const Int vfirst = static_cast<Int>(eq) + 2, vlast = static_cast<Int>(statement.size());
    const Int name_len = 4, used = vlast, unused = 0;
    // Starts at a value that is neither answer, so a return of true means that the routine itself
    // wrote -1.
    Int handled = 7;
    KAV_AMAXCFG("UAX1", &name_len, &handled, statement.data(), &used, &line_no, &unused, &unused, &vfirst, &vlast,
                words.data(), &max_area, &source, &orientation, &n, &method, &unused, &kMessageUnit, &ierr, 4,
                static_cast<qr_len>(statement.size()), 4);
    return handled == -1;
  }
};

TEST_F(Kettle, DefaultsAndKeywords) {
  // Nines differ from all the defaults, so a field the initialisation skips is seen. The routine
  // takes the fields in another order than the struct declares them.
  Options o{9, 9, 9, 9, 9};
  KAV_AMAXINIT(&o.max_area, &o.method, &o.source, &o.orientation, &o.n);
  EXPECT_EQ(std::vector<Int>({o.max_area, o.method, o.source, o.orientation, o.n}),
            std::vector<Int>({0, 1, 1, 1, 1}));
  struct Case {
    std::string statement;
    Int Options::*field;
    Int want;
  };
  // Values are accepted in either case, after extra blanks, and as a single letter for the method.
  // An unknown answer to the maximum area keyword leaves 0 without an error, unlike the bad values
  // in the next test.
  for (const Case& c : {Case{"MAXIMUM AREA CALCULATION = yes", &Options::max_area, 1},
                        Case{"MAXIMUM AREA CALCULATION =  NO", &Options::max_area, 0},
                        Case{"MAXIMUM AREA CALCULATION = maybe", &Options::max_area, 0},
                        Case{"AREA CALCULATION RIGOROUS = approximate", &Options::method, 2},
                        Case{"AREA CALCULATION RIGOROUS = R", &Options::method, 1},
                        Case{"BUNDLE ORIENTATION = vertical", &Options::orientation, 2},
                        Case{"HEAT TRANSFER SOURCE = UNCOVERED", &Options::source, 2},
                        Case{"NUMBER OF BUNDLES = 4", &Options::n, 4}}) {
    Options opt;
    EXPECT_TRUE(opt.cfg(c.statement)) << c.statement;
    EXPECT_EQ(opt.*c.field, c.want) << c.statement;
    EXPECT_EQ(opt.ierr, 0) << c.statement;
  }
  Options opt;
  EXPECT_FALSE(opt.cfg("FLOW DIRECTION = COCURRENT"));
  EXPECT_FALSE(opt.cfg("BUNDLE ORIENTATION ANGLE = H"));  // third word not blank
  EXPECT_EQ(messages(), "");
}

TEST_F(Kettle, BadValuesAreBoxedCountedAndHandled) {
  const std::string in = std::string(15, ' ');
  // The frame is common to the four errors; they differ in the keyword line, the quoted statement
  // and the list of options. The line number 12, cfg's default, is set right-aligned in six
  // columns.
  const auto box = [&](const std::string& keyword_line, const std::string& statement, const std::string& options) {
    return qrorb::test::lines({"", in + "+---------------------- ERROR ---------------------+", "",
                               in + "  Reading \"UAX1\" configuration file.", "", in + keyword_line + " " + "    12",
                               in + "  in field \"" + statement + "\".", "", in + options, "",
                               in + "+--------------------------------------------------+"});
  };
  struct Case {
    std::string statement, keyword_line, options;
  };
  for (const Case& c : {Case{"NUMBER OF BUNDLES = 10", "  Invalid NUMBER OF BUNDLES specified on line",
                             "  NUMBER OF BUNDLES should be in the range 1-9."},
                        Case{"AREA CALCULATION RIGOROUS = EXACT",
                             "  Invalid AREA CALCULATION RIGOROUS specified on line", "  Valid options are R and A."},
                        Case{"BUNDLE ORIENTATION = SLANTED", "  Invalid ORIENTATION specified on line",
                             "  Valid options are HORIZONTAL and VERTICAL."},
                        Case{"HEAT TRANSFER SOURCE = RADIANT", "  Invalid HEAT TRANSFER SOURCE specified on line",
                             "  Valid options are COVERED and UNCOVERED."}}) {
    clear(kMessageUnit);
    Options opt;
    opt.ierr = 2;
    // A bad value still counts as handled: the keyword was recognised, and the error is told by
    // the box and by the count going from 2 to 3.
    EXPECT_TRUE(opt.cfg(c.statement));
    EXPECT_EQ(opt.ierr, 3);
    EXPECT_TEXT(box(c.keyword_line, c.statement, c.options), messages());
  }
  Options opt;
  opt.cfg("NUMBER OF BUNDLES = 0");
  EXPECT_EQ(opt.n, 0);  // stored all the same
  EXPECT_EQ(opt.method, 1);
}

TEST_F(Kettle, Report) {
  Block b(3);
  const Int unused = 0, orientation = kHorizontal;
  Int ierr = 0;
  // The trailing 4 is the length of the format word, so a word of another length cannot be passed
  // through this helper as it stands.
  const auto rpt = [&](const char* format, Int orient) {
    KAV_AMAXRPT(format, &orient, &b.n, b.at(2), b.at(3), b.at(4), b.at(5), b.at(6), b.at(7), b.at(8), b.at(9),
                b.at(10), b.at(10 + b.n), b.at(10 + 2 * b.n), &unused, &qrorb::test::kReportUnit, &unused, &ierr,
                &unused, 4);
  };
  // Must come before the full reports, since the capture accumulates and would no longer be empty.
  rpt("NONE", orientation);
  EXPECT_EQ(captured(kReportUnit), "");
  rpt("FULL", orientation);
  // Both reports go to the same unit without clearing, so the golden file holds the horizontal one
  // followed by the vertical one.
  rpt("FULL", kVertical);
  EXPECT_EQ(ierr, 0);
  qrorb::test::expect_golden_file("exchangers/golden/amax_report.txt", captured(kReportUnit));
}

}  // namespace
