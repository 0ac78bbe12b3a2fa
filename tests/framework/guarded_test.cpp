// Guarded scalar functions: documented values, derivative forms, and twins against central
// differences on every branch (through the Jacobian checker) and at the non-smooth points.
#include "qrorb/guarded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/jacobian_passes.h"
#include "qrorb/host.hpp"
#include "support/central_difference.h"
#include "support/host_fixture.h"
#include "support/jacobian_checker.h"

namespace {

using Int = std::int64_t;
// Logical true is passed as -1, with all bits set. These are named constants because the functions
// take flags by address.
constexpr qr_logical kTrue = -1, kFalse = 0;

// The library takes its arguments by address, so these wrappers let the tests pass literals and
// expressions.
double dexp(double x) { return KAV_DEXP(&x); }
double dexp1(double x) { return KAV_DEXP1(&x); }
double dln(double x) { return KAV_DLN(&x); }
double dlog(double x) { return KAV_DLOG(&x); }
double dlog1(double x, double f) { return KAV_DLOG1(&x, &f); }
double sln(double x) { return KAV_SLN(&x); }
double dsqrt(double x) { return KAV_DSQRT(&x); }
double dmin(double a, double b, double e) { return KAV_DMIN(&a, &b, &e); }
double dmax(double a, double b, double e) { return KAV_DMAX(&a, &b, &e); }
double pmax(double a, double b) { return KAV_PMAX(&a, &b); }
// Mode 1 asks for the exact logarithmic mean and mode 0 for the cube-root form. The result comes
// back through the last argument.
double lmtd(Int mode, double d1, double d2) {
  double lm = 0;
  KAV_LMTD(&mode, &d1, &d2, &lm);
  return lm;
}
// Starts y at -1 so that a result never written differs from the 0 expected for an empty table.
// Both vectors must have the same length, as only the length of xt is passed.
double linterp(const std::vector<double>& xt, const std::vector<double>& yt, double x) {
  const Int n = static_cast<Int>(xt.size());
  double y = -1;
  KAV_LINTERP(&n, xt.data(), yt.data(), &x, &y);
  return y;
}

// Pins values on both sides of the switch points. Above 35, DEXP goes on as a straight line: at 36
// it is 1586013452313430.8 + 1.586013575e15, about 3.172e15. Below -35 it falls along a line to
// the floor 1e-38. DLN follows its tangent below 1e-6, so DLN(0) = ln(1e-6) - 1 = -14.8155. DSQRT
// keeps the sign, giving -2 for -4.
TEST(Guarded, DocumentedValues) {
  struct Case {
    const char* what;
    double got, expected;
  };
  // For LMTD(0, 20, 10) the cube roots 2.7144 and 2.1544 have the mean 2.4344, whose cube is
  // 14.4275; the exact form gives 10 / ln 2 = 14.4270. With -8 and 8 the logarithm does not exist,
  // so mode 1 also takes the cube-root form, where -2 and 2 cancel to 0.
  const std::vector<double> up = {1, 2, 3}, up_y = {10, 20, 30}, down = {3, 2, 1}, down_y = {30, 20, 10};
  const Case cases[] = {
      {"DEXP(36)", dexp(36), 3172027027313431.0},
      {"DEXP(-35.5)", dexp(-35.5), 3.1525581022009484e-16},
      {"DEXP(-36)", dexp(-36), 1e-38},
      {"DEXP(35)", dexp(35), std::exp(35.0)},
      {"DEXP(35) stored", dexp(35), 1586013452313430.8},
      {"DEXP(-35)", dexp(-35), std::exp(-35.0)},
      {"DLN(0)", dln(0), -14.815510557964274},
      {"DLN(1e-6)", dln(1e-6), std::log(1e-6)},
      {"DLOG(0)", dlog(0), -7.0},
      {"DLOG(100)", dlog(100), 2.0},
      {"DLOG1(0.5, 1)", dlog1(0.5, 1.0), -0.5},
      {"DLOG1(2, 1)", dlog1(2.0, 1.0), std::log(2.0)},
      {"SLN(0)", sln(0), -14.815510557964274},
      {"SLN(-2e-6)", sln(-2e-6), -16.620224967279682},
      {"SLN(-1)", sln(-1), -17.11809565095832},
      {"DSQRT(0)", dsqrt(0), 1e-15},
      {"DSQRT(-4)", dsqrt(-4), -2.0},
      {"DSQRT(9)", dsqrt(9), 3.0},
      {"DEXP1(101)", dexp1(101), 5.376234283632271e43},
      {"DEXP1(100)", dexp1(100), std::exp(100.0)},
      {"PMAX(2, 1)", pmax(2, 1), 2.0},
      {"PMAX(0, 1)", pmax(0, 1), 0.36787944117144233},
      {"DMIN(1, 3, 0)", dmin(1, 3, 0), 1.0},
      {"DMAX(1, 3, 0)", dmax(1, 3, 0), 3.0},
      {"DMIN(2, 2, 2)", dmin(2, 2, 2), 1.0},
      {"DMAX(2, 2, 2)", dmax(2, 2, 2), 3.0},
      {"LMTD(1, 20, 10)", lmtd(1, 20, 10), 14.426950408889635},
      {"LMTD(0, 20, 10)", lmtd(0, 20, 10), 14.427457881986522},
      {"LMTD(1, -8, 8)", lmtd(1, -8, 8), 0.0},
      {"LINTERP up, 5", linterp(up, up_y, 5), 50.0},
      {"LINTERP up, 0", linterp(up, up_y, 0), 0.0},
      {"LINTERP up, 2", linterp(up, up_y, 2), 20.0},
      {"LINTERP down, 2.5", linterp(down, down_y, 2.5), 25.0},
      {"LINTERP two points, 4", linterp({0, 2}, {1, 5}, 4), 9.0},
  };
  // The comparison is exact, without a tolerance, so even a reordering of the arithmetic that
  // changes the last digit fails here.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // Far below zero SLN levels off instead of falling on, so -1000 gives no less than -1 does.
  EXPECT_GE(sln(-1e3), -17.11809565095832);
  // Equal differences take the cube-root mean: 10 up to the rounding of the cube roots.
  EXPECT_DOUBLE_EQ(lmtd(1, 10, 10), 10.0);
}

// One point gives its ordinate wherever the query lies, and an empty table gives 0.
TEST(Guarded, LinterpOnATableTooShortToInterpolate) {
  EXPECT_EQ(linterp({4.0}, {7.0}, 100.0), 7.0);
  EXPECT_EQ(linterp({}, {}, 1.0), 0.0);
}

TEST(Guarded, InLinterpAnInnerAbscissaUsesTheIntervalEndingThere) {
  // Slopes 1 on [0, 1], 10 on [1, 2], 100 on [2, 3]: the interval shows in the extrapolation.
  const std::vector<double> xt = {0, 1, 2, 3, 4}, yt = {0, 1, 11, 111, 1111};
  EXPECT_EQ(linterp(xt, yt, 2.0), 11.0);
  // Interval [3, 4] has slope 1000, so the result is 111 + 0.5 * 1000 = 611.
  EXPECT_EQ(linterp(xt, yt, 3.5), 611.0);
  EXPECT_EQ(linterp(xt, yt, -1.0), -1.0);
  // Queries outside the table extend the nearest end interval: here the last one, five units past
  // abscissa 4, and for -1 the first one with slope 1.
  EXPECT_EQ(linterp(xt, yt, 9.0), 1111.0 + 1000.0 * 5.0);
}

// A table monotone but not strictly (points 1 and 2, or 2 and 3, at one abscissa): the interval
// of equal abscissas gives the mean of its ordinates in place of a division by 0; the other
// intervals interpolate as before.
TEST(Guarded, LinterpOnEqualAbscissasGivesTheMeanOfTheirOrdinates) {
  // 0 lies below the table, so the first interval is taken. Its abscissas are equal, and the
  // result is (10 + 30) / 2 = 20.
  EXPECT_EQ(linterp({1, 1, 2}, {10, 30, 50}, 0.0), 20.0);
  // Inside [1, 2] the line starts from the second point of the tie, ordinate 30, and reaches 40
  // halfway to 50.
  EXPECT_EQ(linterp({1, 1, 2}, {10, 30, 50}, 1.5), 40.0);
  EXPECT_EQ(linterp({1, 2, 2}, {10, 30, 50}, 3.0), 40.0);
  EXPECT_EQ(linterp({1, 2, 2}, {10, 30, 50}, 1.5), 20.0);
  EXPECT_EQ(linterp({2, 2}, {10, 30}, 5.0), 20.0);
  // At the tie itself: the first points' interval of the tie; at the last points, as at any inner
  // abscissa, the interval that ends there (no mean).
  EXPECT_EQ(linterp({1, 1, 2}, {10, 30, 50}, 1.0), 20.0);
  EXPECT_EQ(linterp({1, 2, 2}, {10, 30, 50}, 2.0), 30.0);
  EXPECT_EQ(linterp({1, 2, 2, 3}, {10, 30, 50, 70}, 2.0), 30.0);
  // Past an inner tie the line starts from the later point: halfway from 50 to 70 is 60.
  EXPECT_EQ(linterp({1, 2, 2, 3}, {10, 30, 50, 70}, 2.5), 60.0);
  // All abscissas equal: the direction reads as falling, so a query above takes the first interval
  // and one below the last.
  EXPECT_EQ(linterp({2, 2, 2}, {10, 30, 50}, 3.0), 20.0);
  // The last interval gives (30 + 50) / 2 = 40, against 20 from the first.
  EXPECT_EQ(linterp({2, 2, 2}, {10, 30, 50}, 1.0), 40.0);
}

TEST(Guarded, Int2RealCopiesTheBits) {
  // This integer is 0x3FF0000000000000, the bit pattern of the double 1.0. A numeric conversion
  // would give about 4.6e18 instead.
  const Int one = 4607182418800017408;
  EXPECT_EQ(KAV_INT2REAL(&one), 1.0);
  // The top bit is the sign of the double, so the pattern exceeds the largest positive Int. It is
  // written as unsigned and then cast.
  const Int minus_two = static_cast<Int>(0xC000000000000000ULL);
  EXPECT_EQ(KAV_INT2REAL(&minus_two), -2.0);
}

// Each form must return the value of its plain function and the slope of the branch taken. On the
// line above 35 the slope is the constant 1.586013575e15, not exp(35), and on the floor at -36 it
// is 0. DLNDX(0) gives 1 / 1e-6 = 1e6, the slope of the tangent.
TEST(Guarded, DerivativeForms) {
  struct Case {
    const char* what;
    void (*f)(const double*, double*, double*);
    double x, y, dy;
  };
  const Case cases[] = {
      {"DEXPDX(-36)", KAV_DEXPDX, -36.0, 1e-38, 0.0},
      {"DEXPDX(-35.5)", KAV_DEXPDX, -35.5, 3.1525581022009484e-16, 6.305117315892082e-16},
      {"DEXPDX(36)", KAV_DEXPDX, 36.0, 3172027027313431.0, 1.586013575e15},
      {"DEXPDX(1)", KAV_DEXPDX, 1.0, std::exp(1.0), std::exp(1.0)},
      {"DLNDX(0)", KAV_DLNDX, 0.0, -14.815510557964274, 1e6},
      {"DLNDX(4)", KAV_DLNDX, 4.0, std::log(4.0), 0.25},
  };
  for (const auto& c : cases) {
    double y = 0, dy = 0;
    c.f(&c.x, &y, &dy);
    EXPECT_EQ(y, c.y) << c.what;
    EXPECT_EQ(dy, c.dy) << c.what;
  }
  // Below b the result is exp(-1) for a = 0 and b = 1, and the slope equals the value. Above b, a
  // passes through unchanged with slope 1.
  double a = 0, b = 1, p = 0, dp = 0;
  KAV_PMAXDX(&a, &b, &p, &dp);
  EXPECT_EQ(p, 0.36787944117144233);
  EXPECT_EQ(dp, p);
  a = 3;
  KAV_PMAXDX(&a, &b, &p, &dp);
  EXPECT_EQ(p, 3.0);
  EXPECT_EQ(dp, 1.0);
}

// Compares KAV_LMTDDX with central differences, and KAV_DLMTDDX with KAV_LMTDDX exactly, so the
// two entry points cannot drift apart.
TEST(Guarded, LmtdDerivativeForms) {
  struct Case {
    Int mode;
    double d1, d2;
  };
  // Exact form, cube-root form, and a zero difference (forward differences).
  for (const Case c :
       {Case{1, 20, 10}, Case{0, 20, 10}, Case{1, 10, 10}, Case{0, -8, 27}, Case{0, 0, 8}, Case{1, 5, 0}}) {
    double lm = 0, d1 = 0, d2 = 0;
    KAV_LMTDDX(&c.mode, &c.d1, &c.d2, &lm, &d1, &d2);
    EXPECT_EQ(lm, lmtd(c.mode, c.d1, c.d2));
    using qrorb::test::central_difference;
    // The cube root has an infinite slope at 0, so a central difference there has no limit to
    // compare with. That case is checked at the end of the test.
    if (c.d1 != 0.0) {
      EXPECT_NEAR(d1, central_difference([&](double v) { return lmtd(c.mode, v, c.d2); }, c.d1), 1e-6);
    }
    if (c.d2 != 0.0) {
      EXPECT_NEAR(d2, central_difference([&](double v) { return lmtd(c.mode, c.d1, v); }, c.d2), 1e-6);
    }
    double lm2 = 0, e1 = 0, e2 = 0;
    KAV_DLMTDDX(&c.mode, &c.d1, &c.d2, &lm2, &e1, &e2);
    EXPECT_EQ(lm2, lm);
    EXPECT_EQ(e1, d1);
    EXPECT_EQ(e2, d2);
  }
  // At a zero difference the slope is the forward difference of the cube-root form.
  const Int mode = 0;
  const double z = 0, eight = 8;
  double lm = 0, d1 = 0, d2 = 0;
  KAV_LMTDDX(&mode, &z, &eight, &lm, &d1, &d2);
  EXPECT_EQ(lm, 1.0);
  // The steps fit 1e-7 * (1 + |d|): 1e-7 for the difference 0 and 9e-7 for 8. One zero difference
  // is enough to have both slopes formed this way, hence the exact comparisons.
  EXPECT_EQ(d1, (lmtd(0, 1e-7, 8) - 1.0) / 1e-7);
  EXPECT_EQ(d2, (lmtd(0, 0, 8 + 9e-7) - 1.0) / 9e-7);
}

// KAV_EPOWDX raises |b| to p and gives the result the sign of b, so -8 to the power 1/3 is -2. For
// an exponent below 1 the slope would be infinite at 0, so within |b| < t a quadratic replaces the
// power. With exponent 2 there is no such band.
TEST(Guarded, EpowBranchesAndDerivatives) {
  struct Case {
    double b, p, t, y, dydb, dydp;
  };
  const double third = 1.0 / 3.0, t = 1e-6;
  // Coefficients of the band y = b * (c * |b| + d). At b = t the terms add up to t^p, and the
  // slope 2 * c * t + d is p * t^(p - 1), so value and slope join the power at the edge.
  const double c = (third - 1) * std::pow(t, third - 2), d = (2 - third) * std::pow(t, third - 1);
  const Case cases[] = {
      {-8, third, t, -2.0, third * -2.0 / -8.0, -2.0 * std::log(8.0)},
      {0, third, t, 0.0, d, 0.0},
      {5e-7, third, t, 5e-7 * (c * 5e-7 + d), 2 * c * 5e-7 + d, 5e-7 * (c * 5e-7 + d) * std::log(t)},
      {27, third, t, std::pow(27.0, third), third * std::pow(27.0, third) / 27,
       std::pow(27.0, third) * std::log(27.0)},
      {-3, 2.0, t, -9.0, 2 * -9.0 / -3.0, -9.0 * std::log(3.0)},
      {0, 2.0, t, 0.0, 0.0, 0.0},
      {2, 1.5, t, std::pow(2.0, 1.5), 1.5 * std::pow(2.0, 1.5) / 2, std::pow(2.0, 1.5) * std::log(2.0)},
  };
  for (const auto& k : cases) {
    double y = 0, dydb = 0, dydp = 0;
    KAV_EPOWDX(&k.b, &k.p, &y, &dydb, &dydp, &k.t, &kTrue);
    // The values must match exactly, while the slopes, formed here by a formula of their own, may
    // differ by a few units in the last place.
    EXPECT_EQ(y, k.y) << "B = " << k.b << ", P = " << k.p;
    EXPECT_DOUBLE_EQ(dydb, k.dydb) << "B = " << k.b << ", P = " << k.p;
    EXPECT_DOUBLE_EQ(dydp, k.dydp) << "B = " << k.b << ", P = " << k.p;
    // Without DERIV the derivative outputs stay as they were.
    double y2 = 0, u1 = 123, u2 = 456;
    // 123 and 456 are marks that a write to the derivative outputs would destroy.
    KAV_EPOWDX(&k.b, &k.p, &y2, &u1, &u2, &k.t, &kFalse);
    EXPECT_EQ(y2, k.y);
    EXPECT_EQ(u1, 123);
    EXPECT_EQ(u2, 456);
  }
  // The band's quadratic meets the signed power in value and slope at +-T.
  const double p = 0.5, tb = 0.01;
  for (double b : {tb, -tb}) {
    double y = 0, s = 0, sp = 0;
    // Shrinks b by a tiny fraction so that the point lies inside the band on either side of 0. The
    // quadratic is thus what gets compared with the power: sqrt(0.01) = 0.1 with the sign of b,
    // and slope 0.5 / 0.1 = 5 on both sides.
    const double in = b * (1 - 1e-12);
    KAV_EPOWDX(&in, &p, &y, &s, &sp, &tb, &kTrue);
    EXPECT_NEAR(y, std::copysign(std::sqrt(std::fabs(b)), b), 1e-9);
    EXPECT_NEAR(s, 0.5 / std::sqrt(tb), 1e-6);
  }
}

// ---- twins

// One guarded function as a tiny model: its active arguments are the variables, its active
// results the rows; its JAC runs the twin through the shared pass protocol.
struct TwinModel {
  // Arguments that stay fixed, such as a mode or a smoothing width, are captured inside the two
  // functions. In g_x each variable has a column of ld elements, one element per direction, so
  // variable 2 starts at g_x + ld.
  std::string name;
  Int nvar, nrows;
  std::function<void(const double* x, double* f)> base;
  std::function<void(Int g_p, const double* x, const double* g_x, Int ld, double* f, double* g_f)> twin;
};

// Both functions capture t by copy, so the returned model stays valid after the argument is gone.
qrorb::test::JacobianModel as_model(const TwinModel& t) {
  qrorb::test::JacobianModel m;
  m.nvar = t.nvar;
  m.nrows = t.nrows;
  m.residual = [t](const std::vector<double>& x, std::vector<double>& f, std::int64_t&) {
    t.base(x.data(), f.data());
  };
  m.jacobian = [t](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                   const qrorb::test::JacobianPattern& p, std::vector<double>& work, std::int64_t& errors) {
    // The call only borrows the checker's vectors through pointers. This is enough because it is
    // used up by run_passes before the function returns.
    qrorb::jac::JacobianCall call;
    call.model = t.name;
    call.nvar = t.nvar;
    call.nrows = t.nrows;
    call.x = x.data();
    call.f = f.data();
    call.values = values.data();
    call.row_starts = p.row_starts.data();
    call.columns = p.columns.data();
    call.ndir = p.ndir;
    call.dir_map = p.dir_map.data();
    call.col_offset = p.col_offset;
    call.work = work.data();
    call.work_len = static_cast<Int>(work.size());
    call.unit = qrorb::test::kMessageUnit;
    call.errors = &errors;
    // run_passes supplies the seed for a group of directions and a place for the results. The twin
    // fills that place with the derivatives of the rows along these directions.
    qrorb::jac::run_passes(call, [&](const qrorb::jac::Pass& pass) {
      t.twin(pass.width, x.data(), pass.seed, pass.ld, f.data(), pass.residuals);
    });
  };
  return m;
}

// A function of one active argument: G_(g_p, x, g_x, ld, g_res, ld).
using UnaryTwin = double (*)(const qr_int*, const double*, const double*, const qr_int*, double*, const qr_int*);
// Adapts a function that returns its result. The same ld serves for the seed and for the result,
// as the pass protocol gives both one leading dimension.
TwinModel unary(std::string name, double (*base)(const double*), UnaryTwin twin) {
  return {name, 1, 1, [base](const double* x, double* f) { f[0] = base(x); },
          [twin](Int g, const double* x, const double* gx, Int ld, double* f, double* gf) {
            f[0] = twin(&g, x, gx, &ld, gf, &ld);
          }};
}

// Fixes the second argument so that DLOG1 fits the unary form. The floor must be the same 0.01 in
// the twin below, or the two would describe different functions.
double dlog1_base(const double* x) {
  const double floor = 0.01;
  return KAV_DLOG1(x, &floor);
}
double dlog1_twin(const qr_int* g, const double* x, const double* gx, const qr_int* ld, double* gr,
                  const qr_int* ldr) {
  const double floor = 0.01;
  return G_KAV_DLOG1(g, x, gx, ld, &floor, gr, ldr);
}

// e is a fixed parameter without a seed; only the two compared values are active.
TwinModel smooth(bool is_min, double e) {
  return {is_min ? "DMIN" : "DMAX", 2, 1,
          [is_min, e](const double* x, double* f) {
            f[0] = is_min ? KAV_DMIN(&x[0], &x[1], &e) : KAV_DMAX(&x[0], &x[1], &e);
          },
          [is_min, e](Int g, const double* x, const double* gx, Int ld, double* f, double* gf) {
            auto twin = is_min ? G_KAV_DMIN : G_KAV_DMAX;
            f[0] = twin(&g, &x[0], gx, &ld, &x[1], gx + ld, &ld, &e, gf, &ld);
          }};
}

TwinModel lmtd_model(Int mode) {
  return {"LMTD", 2, 1, [mode](const double* x, double* f) { KAV_LMTD(&mode, &x[0], &x[1], &f[0]); },
          [mode](Int g, const double* x, const double* gx, Int ld, double* f, double* gf) {
            G_KAV_LMTD(&g, &mode, &x[0], gx, &ld, &x[1], gx + ld, &ld, &f[0], gf, &ld);
          }};
}

// Only the base is active, so p and t carry no seed. The plain function asks for no derivatives,
// and a and b then merely fill argument places; the twin is called with the derivative flag on.
TwinModel epow_model(double p, double t) {
  return {"EPOW", 1, 1,
          [p, t](const double* x, double* f) {
            double a = 0, b = 0;
            KAV_EPOWDX(&x[0], &p, &f[0], &a, &b, &t, &kFalse);
          },
          [p, t](Int g, const double* x, const double* gx, Int ld, double* f, double* gf) {
            double a = 0, b = 0;
            G_KAV_EPOWDX(&g, &x[0], gx, &ld, &p, &f[0], gf, &ld, &a, &b, &t, &kTrue);
          }};
}

// Variables: XT(1..3), YT(1..3), X.
TwinModel linterp_model() {
  // All seven numbers sit in one vector, so the parts start at offsets 0, 3 and 6, and their seed
  // columns at the same offsets times ld.
  return {"LINTERP", 7, 1,
          [](const double* x, double* f) {
            const Int n = 3;
            KAV_LINTERP(&n, &x[0], &x[3], &x[6], &f[0]);
          },
          [](Int g, const double* x, const double* gx, Int ld, double* f, double* gf) {
            const Int n = 3;
            G_KAV_LINTERP(&g, &n, &x[0], gx, &ld, &x[3], gx + 3 * ld, &ld, &x[6], gx + 6 * ld, &ld, &f[0], gf, &ld);
          }};
}

// The step differs by function because both shifted points must stay on the branch under test. DLN
// at 5e-7, for instance, lies that far from its switch at 1e-6, which calls for 1e-9.
struct TwinPoints {
  TwinModel model;
  std::vector<std::vector<double>> points;  // one or more points on each branch
  double rel_step;
};

class GuardedTwins : public qrorb::test::HostFixture {};

// Runs each function at points chosen inside its branches, away from the switches. DEXP is tried
// at 35 - 1e-3, close below a switch, and 1e-6 is small enough to stay there.
TEST_F(GuardedTwins, AgreeWithCentralDifferencesOnEveryBranch) {
  const std::vector<TwinPoints> table = {
      {unary("DEXP", KAV_DEXP, G_KAV_DEXP), {{36.5}, {3.0}, {-35.5}, {-36.5}, {35.0 - 1e-3}}, 1e-6},
      {unary("GDEXP", KAV_DEXP, KAV_GDEXP), {{40.0}, {-2.0}}, 1e-6},
      {unary("DEXP1", KAV_DEXP1, G_KAV_DEXP1), {{100.5}, {20.0}}, 1e-7},
      {unary("DLN", KAV_DLN, G_KAV_DLN), {{5e-7}, {-3.0}, {2.5}}, 1e-9},
      {unary("DLOG1", dlog1_base, dlog1_twin), {{0.005}, {0.5}}, 1e-6},
      {unary("SLN", KAV_SLN, G_KAV_SLN), {{0.3}, {5e-7}, {-2e-6}}, 1e-10},
      {unary("DSQRT", KAV_DSQRT, G_KAV_DSQRT), {{4.0}, {-4.0}, {1e-3}}, 1e-7},
      {smooth(true, 0.5), {{1.0, 3.0}, {2.0, 2.0}, {-4.0, 1.0}}, 1e-6},
      {smooth(false, 0.5), {{1.0, 3.0}, {2.0, 2.0}}, 1e-6},
      {smooth(true, 0.0), {{1.0, 3.0}, {5.0, -1.0}}, 1e-6},
      {lmtd_model(1), {{20.0, 10.0}, {10.0, 10.0}, {-8.0, 5.0}}, 1e-8},
      {lmtd_model(0), {{20.0, 10.0}, {-8.0, 27.0}}, 1e-8},
      {epow_model(1.0 / 3.0, 1e-3), {{-8.0}, {27.0}, {5e-4}, {-2e-4}}, 1e-8},
      {epow_model(2.0, 1e-3), {{-3.0}, {2.0}}, 1e-7},
      {linterp_model(),
       {{1, 2, 3, 10, 20, 40, 2.5}, {1, 2, 3, 10, 20, 40, 5}, {1, 2, 3, 10, 20, 40, -1}, {3, 2, 1, 30, 20, 10, 1.5},
        // Tables with two equal abscissas at one end, queried inside or beyond their other interval.
        {1, 1, 2, 10, 30, 50, 1.5}, {1, 1, 2, 10, 30, 50, 4}, {1, 2, 2, 10, 30, 50, 1.5}, {2, 2, 1, 30, 20, 10, 1.5},
        {1, 2, 2, 10, 30, 50, 0}},
       1e-7},
  };
  for (const auto& c : table) {
    // Declares each row as depending on each variable, so LINTERP has all seven columns even where
    // some slopes are 0.
    const auto pattern = qrorb::test::JacobianPattern::dense(c.model.nvar, c.model.nrows);
    for (const auto& x : c.points) {
      qrorb::test::CheckOptions o;
      o.rel_step = c.rel_step;
      o.rtol = 1e-5;
      o.atol = 1e-9;
      o.nonzero_tol = 1e-300;
      EXPECT_TRUE(qrorb::test::jacobian_matches(as_model(c.model), pattern, x, o))
          << c.model.name << " at " << x[0] << (x.size() > 1 ? ", " + std::to_string(x[1]) : "");
    }
  }
}

// Where differences cannot resolve the slope, or where the slope is a convention.
TEST_F(GuardedTwins, SlopesAtTheNonSmoothPoints) {
  // The slopes are written out by hand, one per variable and in the order of x, since no
  // difference quotient can supply them here.
  struct Case {
    const char* what;
    TwinModel model;
    std::vector<double> x;
    std::vector<double> slope;  // derivative of the result by each variable
  };
  // Some values follow from the branch formula: DLOG1 below its floor has slope 1 / 0.01 = 100.
  // Others are a choice: without smoothing, a tie in DMIN or DMAX gives half to each argument, and
  // LMTD gives slope 0 to a zero difference, where KAV_LMTDDX uses a forward difference.
  const Case cases[] = {
      {"DSQRT in the band", unary("DSQRT", KAV_DSQRT, G_KAV_DSQRT), {0.0}, {4.999999801884567e-16}},
      {"DSQRT at the band's edge", unary("DSQRT", KAV_DSQRT, G_KAV_DSQRT), {-1e-30}, {0.5 / 1e-15}},
      {"DEXP on the floor", unary("DEXP", KAV_DEXP, G_KAV_DEXP), {-36.0}, {0.0}},
      {"DEXP at 35", unary("DEXP", KAV_DEXP, G_KAV_DEXP), {35.0}, {std::exp(35.0)}},
      {"DEXP above 35", unary("DEXP", KAV_DEXP, G_KAV_DEXP), {36.0}, {1.586013575e15}},
      {"DEXP below -35", unary("DEXP", KAV_DEXP, G_KAV_DEXP), {-35.5}, {6.305117315892082e-16}},
      {"DLN below the floor", unary("DLN", KAV_DLN, G_KAV_DLN), {0.0}, {1e6}},
      {"DLOG1 below the floor", unary("DLOG1", dlog1_base, dlog1_twin), {0.0}, {100.0}},
      {"DMIN tie, no smoothing", smooth(true, 0.0), {2.0, 2.0}, {0.5, 0.5}},
      {"DMAX tie, no smoothing", smooth(false, 0.0), {2.0, 2.0}, {0.5, 0.5}},
      // Equal abscissas in the interval taken (below the first point, beyond the last): the mean
      // of its two ordinates, no slope in the abscissas or in x.
      {"LINTERP below two equal abscissas", linterp_model(), {1, 1, 2, 10, 30, 50, 0}, {0, 0, 0, 0.5, 0.5, 0, 0}},
      {"LINTERP beyond two equal abscissas", linterp_model(), {1, 2, 2, 10, 30, 50, 3}, {0, 0, 0, 0, 0.5, 0.5, 0}},
      // At the abscissa of the tie itself: at the first points the interval of the tie; at the last
      // points the interval that ends there, as at any inner abscissa.
      {"LINTERP at two equal first abscissas", linterp_model(), {1, 1, 2, 10, 30, 50, 1}, {0, 0, 0, 0.5, 0.5, 0, 0}},
      {"LINTERP at two equal last abscissas", linterp_model(), {1, 2, 2, 10, 30, 50, 2}, {0, -20, 0, 0, 1, 0, 20}},
      {"LINTERP on a table of one abscissa", linterp_model(), {2, 2, 2, 10, 30, 50, 1}, {0, 0, 0, 0, 0.5, 0.5, 0}},
      {"LMTD with a zero difference", lmtd_model(0), {0.0, 8.0}, {0.0, 1.0 / 8.0}},
      {"LMTD with both zero", lmtd_model(1), {0.0, 0.0}, {0.0, 0.0}},
      {"EPOW band at 0", epow_model(1.0 / 3.0, 1e-6), {0.0}, {(2 - 1.0 / 3.0) * std::pow(1e-6, 1.0 / 3.0 - 1)}},
  };
  for (const auto& c : cases) {
    const Int g = static_cast<Int>(c.x.size()), ld = g;
    std::vector<double> seed(static_cast<std::size_t>(g * g), 0.0), gf(static_cast<std::size_t>(g), 0.0);
    // The seed is the identity matrix: direction i moves variable i alone, so element i of gf is
    // the derivative by that variable.
    for (Int i = 0; i < g; ++i) seed[static_cast<std::size_t>(i + ld * i)] = 1.0;
    double f = 0, fb = 0;
    c.model.twin(g, c.x.data(), seed.data(), ld, &f, gf.data());
    c.model.base(c.x.data(), &fb);
    // The twin must return exactly the value of the plain function, not just one close to it.
    EXPECT_EQ(f, fb) << c.what;
    for (Int i = 0; i < g; ++i)
      EXPECT_DOUBLE_EQ(gf[static_cast<std::size_t>(i)], c.slope[static_cast<std::size_t>(i)]) << c.what;
  }
}

TEST_F(GuardedTwins, WriteOnlyTheFirstGpElementsOfEachColumn) {
  // g_p_ = 2 with leading dimension 4: elements 3 and 4 of every written column stay.
  const Int g = 2, ld = 4, n = 3;
  const double xt[3] = {1, 2, 3}, yt[3] = {10, 20, 40}, x = 2.5;
  // Three columns of 4 elements for each table, of which the first 2 count. Direction 1 moves x.
  std::vector<double> g_xt(12, 0.0), g_yt(12, 0.0), g_x = {1.0, 0.0, 0.0, 0.0};
  g_yt[ld * 2 + 1] = 1.0;  // direction 2 moves YT(3)
  double y = 0;
  std::vector<double> g_y = {-9, -9, -9, -9};
  G_KAV_LINTERP(&g, &n, xt, g_xt.data(), &ld, yt, g_yt.data(), &ld, &x, g_x.data(), &ld, &y, g_y.data(), &ld);
  EXPECT_EQ(y, 30.0);
  // Around 2.5 the slope is (40 - 20) / 1 = 20, and YT(3) has the weight (2.5 - 2) / 1 = 0.5. The
  // marks -9 after them must survive.
  EXPECT_EQ(g_y, (std::vector<double>{20.0, 0.5, -9, -9}));

  const double d1 = 20, d2 = 10;
  const Int mode = 1;
  // The 7s lie past the two directions in use. A loop running to ld instead of g would carry them
  // into the elements marked -9.
  std::vector<double> g_d1 = {1, 0, 7, 7}, g_d2 = {0, 1, 7, 7}, g_lm = {-9, -9, -9, -9};
  double lm = 0;
  G_KAV_LMTD(&g, &mode, &d1, g_d1.data(), &ld, &d2, g_d2.data(), &ld, &lm, g_lm.data(), &ld);
  EXPECT_EQ(g_lm[2], -9);
  EXPECT_EQ(g_lm[3], -9);
  std::vector<double> g_r = {-9, -9, -9, -9};
  G_KAV_DEXP(&g, &d1, g_d1.data(), &ld, g_r.data(), &ld);
  EXPECT_EQ(g_r[2], -9);
}

// The limit is 100 directions: 101 stops the run and 100 is accepted.
TEST_F(GuardedTwins, MoreThanMaxGroupDirectionsStopTheRun) {
  const Int g = 101, ld = 101;
  const double x = 1.0;
  std::vector<double> gx(101, 0.0), gr(101, 0.0);
  EXPECT_THROW(G_KAV_DEXP(&g, &x, gx.data(), &ld, gr.data(), &ld), qrorb::host::RunStopped);
  // Read before the next twin is called, since that call stops as well and the text is compared as
  // a whole.
  EXPECT_EQ(captured(qrorb::test::kStdout), " Parameter g_p_ is greater than g_pmax_\n");
  try {
    G_KAV_DLN(&g, &x, gx.data(), &ld, gr.data(), &ld);
  } catch (const qrorb::host::RunStopped& stop) {
    EXPECT_EQ(stop.stop_code, "");
  }
  const Int ok = 100;
  EXPECT_NO_THROW(G_KAV_DEXP(&ok, &x, gx.data(), &ld, gr.data(), &ld));
}

// A host whose stop handler returns: the twin computes nothing and writes no output.
TEST_F(GuardedTwins, AfterAStopThatReturnsTheTwinWritesNothing) {
  int stops = 0;
  // Replaces the handler that throws, so control comes back into the twin after the stop. The
  // handler counts into the local variable stops.
  qrorb::host::set_stop_handler([&](std::string_view) { ++stops; });
  const Int g = 101, ld = 101, mode = 0, n = 2;
  const double x = 2.0, e = 0.5, p = 0.5, t = 1e-6, xt[2] = {1.0, 3.0}, yt[2] = {10.0, 30.0};
  const qr_logical yes = -1;
  // One seed vector serves for all arguments because the twins must return before using it. The
  // tables in the LINTERP call would need 2 * 101 elements each, more than gx holds.
  std::vector<double> gx(101, 1.0), gr(101, -9.0);
  double y = -9.0, dydb = -9.0, dydp = -9.0;
  G_KAV_DSQRT(&g, &x, gx.data(), &ld, gr.data(), &ld);
  G_KAV_DMAX(&g, &x, gx.data(), &ld, &e, gx.data(), &ld, &e, gr.data(), &ld);
  G_KAV_LMTD(&g, &mode, &x, gx.data(), &ld, &e, gx.data(), &ld, &y, gr.data(), &ld);
  G_KAV_LINTERP(&g, &n, xt, gx.data(), &ld, yt, gx.data(), &ld, &x, gx.data(), &ld, &y, gr.data(), &ld);
  G_KAV_EPOWDX(&g, &x, gx.data(), &ld, &p, &y, gr.data(), &ld, &dydb, &dydp, &t, &yes);
  // One stop for each of the five calls, so a twin neither misses the limit nor reports it twice.
  EXPECT_EQ(stops, 5);
  EXPECT_EQ(y, -9.0);
  EXPECT_EQ(dydb, -9.0);
  EXPECT_EQ(dydp, -9.0);
  // Checks all 101 elements, so even a partly written gradient is noticed.
  EXPECT_EQ(gr, std::vector<double>(101, -9.0));
}

}  // namespace
