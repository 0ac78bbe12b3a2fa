// KAV_VALVECV and its twin over a table of cases, against the cubic Hermite basis written out
// here: outside the knots, inside, on an inner knot (the interval on its left), on a non-monotone
// interval with and without the chord, and the degenerate tables.
#include <cmath>
#include <vector>

#include "models/valves/valve_internal.h"
#include "qrorb/valve.h"
#include "support/host_fixture.h"

namespace {

using qrorb::test::HostFixture;
class ValveCv : public HostFixture {};

constexpr qr_logical kTrue = -1, kFalse = 0, kUntouched = 7;

// The Hermite piece on [x0, x1] and its slope.
double hermite(double x0, double x1, double g0, double g1, double d0, double d1, double l) {
  const double h = x1 - x0, t = (l - x0) / h;
  return (2 * t * t * t - 3 * t * t + 1) * g0 + (t * t * t - 2 * t * t + t) * h * d0 +
         (-2 * t * t * t + 3 * t * t) * g1 + (t * t * t - t * t) * h * d1;
}
double hermite_slope(double x0, double x1, double g0, double g1, double d0, double d1, double l) {
  const double h = x1 - x0, t = (l - x0) / h;
  return ((6 * t * t - 6 * t) * g0 + (3 * t * t - 4 * t + 1) * h * d0 + (-6 * t * t + 6 * t) * g1 +
          (3 * t * t - 2 * t) * h * d1) /
         h;
}

struct Table {
  std::vector<double> x, g, d;
};
// Both intervals overshoot (slopes 4 on rises of 1 and 0.5: their slopes change sign inside).
const Table kTable = {{0.0, 1.0, 2.0}, {0.0, 1.0, 1.5}, {4.0, 4.0, 0.5}};
// A monotone interval.
const Table kMonotone = {{1.0, 2.0}, {1.0, 2.0}, {0.5, 1.5}};

struct ValveCvCase {
  const char* label;
  const Table* table;
  double lift;
  bool fallback;
  double value, slope;
  qr_logical flag;
};

TEST_F(ValveCv, TableOfCases) {
  const std::vector<ValveCvCase> cases = {
      {"below_first_knot", &kTable, -0.5, true, 0.0 - 0.5 * 4.0, 4.0, kUntouched},
      {"above_last_knot", &kTable, 2.5, true, 1.5 + 0.5 * 0.5, 0.5, kUntouched},
      {"non_monotone_cubic", &kTable, 0.3, false, hermite(0, 1, 0, 1, 4, 4, 0.3),
       hermite_slope(0, 1, 0, 1, 4, 4, 0.3), kFalse},
      {"non_monotone_chord", &kTable, 0.3, true, 0.3, 1.0, kFalse},
      // On the inner knot: the interval on its left, so the chord's slope, not the right piece's.
      {"inner_knot_left_interval", &kTable, 1.0, true, 1.0, 1.0, kFalse},
      {"right_interval_chord", &kTable, 1.5, true, 1.25, 0.5, kFalse},
      {"monotone_interval", &kMonotone, 1.4, true, hermite(1, 2, 1, 2, 0.5, 1.5, 1.4),
       hermite_slope(1, 2, 1, 2, 0.5, 1.5, 1.4), kTrue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Table& t = *c.table;
    const qr_int mode = -1, n = static_cast<qr_int>(t.x.size()), g_p = 1, ld = 1;
    const qr_logical fb = c.fallback ? kTrue : kFalse;
    qr_logical flag = kUntouched;
    EXPECT_NEAR(KAV_VALVECV(&mode, &n, t.x.data(), t.g.data(), t.d.data(), &c.lift, &fb, &flag), c.value, 1e-14);
    EXPECT_EQ(flag, c.flag);
    qr_logical twin_flag = kUntouched;
    const double seed = 1.0;
    double slope = 0.0;
    const double v = G_KAV_VALVECV(&g_p, &mode, &n, t.x.data(), t.g.data(), t.d.data(), &c.lift, &seed, &ld, &fb,
                                   &twin_flag, &slope, &ld);
    EXPECT_NEAR(v, c.value, 1e-14);
    EXPECT_EQ(twin_flag, c.flag);
    EXPECT_NEAR(slope, c.slope, 1e-12);
  }
}

TEST_F(ValveCv, DegenerateTablesNeverDivide) {
  const qr_int mode = -1;
  const qr_logical fb = kTrue;
  qr_logical flag = kUntouched;
  const double x[2] = {0.5, 0.5}, g[2] = {2.0, 3.0}, d[2] = {1.0, 1.0}, lift = 0.5;
  qr_int n = 0;
  EXPECT_EQ(KAV_VALVECV(&mode, &n, x, g, d, &lift, &fb, &flag), 0.0);
  n = 1;
  EXPECT_EQ(KAV_VALVECV(&mode, &n, x, g, d, &lift, &fb, &flag), 2.0);
  n = 2;  // knots without width: the left value
  EXPECT_EQ(KAV_VALVECV(&mode, &n, x, g, d, &lift, &fb, &flag), 2.0);
  EXPECT_EQ(flag, kUntouched);
}

}  // namespace
