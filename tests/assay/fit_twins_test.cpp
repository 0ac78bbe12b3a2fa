// The twins of the least-squares fit, its back-substitution, its basis and the spline slopes at
// the cases that pin them down: a weighted mean, a dropped point, an empty design, the capacity
// limits, an independent least-squares solution, exact slopes of lines and cubics, and no
// directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/assay/fit_twins.h"
#include "qrorb/curvefit.h"
#include "support/central_difference.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// Prefilled into output arrays, so that an exact comparison afterwards shows which elements a call
// left unwritten.
constexpr double kFitTwinsSentinel = -3.5e77;

// A fit's data and every array at its capacity; derivative arrays with ld rows per element.
struct FitCall {
  std::vector<double> x, y, w;
  // md is the row capacity and np the column capacity: u is md by np, so a fit may have at most 12
  // points, whatever its number of coefficients ma.
  qr_int ma = 3, md = 12, np = 5;
  std::vector<double> a, u, v, s, afunc, b, e;
  double chisq = 1.0;
  qr_int ierr = 0;
  // The coefficients start at 0.5, a value that CapacityLimits looks for after a refused fit. The
  // three data vectors must have equal lengths, as n() counts x alone.
  FitCall(std::vector<double> xs, std::vector<double> ys, std::vector<double> ws, qr_int m)
      : x(xs), y(ys), w(ws), ma(m) {
    a.assign(static_cast<std::size_t>(ma), 0.5);
    u.assign(static_cast<std::size_t>(md * np), 0.0);
    v.assign(static_cast<std::size_t>(np * np), 0.0);
    s.assign(static_cast<std::size_t>(np), 0.0);
    afunc.assign(static_cast<std::size_t>(np), 0.0);
    b.assign(static_cast<std::size_t>(md), 0.0);
    e.assign(static_cast<std::size_t>(np), 0.0);
  }
  qr_int n() const { return static_cast<qr_int>(x.size()); }
  // Overwrites the coefficients and work arrays in place, so a comparison of base and twin needs
  // two objects, or a copy taken before the first run.
  void base() {
    const qr_int nd = n(), unused = 30;
    const double tol = 1e-5;
    KAV_SVDFIT(x.data(), y.data(), w.data(), &nd, a.data(), &ma, u.data(), v.data(), s.data(), afunc.data(), b.data(),
               nullptr, e.data(), &md, &np, &unused, &tol, &chisq, &ierr);
  }
};

// Direction k of element j is stored at k + j * ld in each of the arrays.
struct FitDerivatives {
  qr_int ld;
  std::vector<double> gx, gy, ga, gu, gv, gs, gafunc, gb, ge;
};

// The twin along directions seeded on XD (gx) and YD (gy), ld rows per element.
FitDerivatives twin(FitCall& f, qr_int g_p, qr_int ld, std::vector<double> gx, std::vector<double> gy,
                    double fill = 0.0) {
  // Unlike the derivatives, the values are returned through f, which is changed in place. Every
  // output derivative starts from fill: 0 by default, or the sentinel when a test checks what was
  // written.
  FitDerivatives d{ld, std::move(gx), std::move(gy), {}, {}, {}, {}, {}, {}, {}};
  const auto col = [&](const std::vector<double>& v) { return std::vector<double>(v.size() * ld, fill); };
  d.ga = col(f.a);
  d.gu = col(f.u);
  d.gv = col(f.v);
  d.gs = col(f.s);
  d.gafunc = col(f.afunc);
  d.gb = col(f.b);
  d.ge = col(f.e);
  const qr_int nd = f.n(), unused = 30;
  const double tol = 1e-5;
  G_KAV_SVDFIT(&g_p, f.x.data(), d.gx.data(), &ld, f.y.data(), d.gy.data(), &ld, f.w.data(), &nd, f.a.data(),
               d.ga.data(), &ld, &f.ma, f.u.data(), d.gu.data(), &ld, f.v.data(), d.gv.data(), &ld, f.s.data(),
               d.gs.data(), &ld, f.afunc.data(), d.gafunc.data(), &ld, f.b.data(), d.gb.data(), &ld, nullptr, nullptr,
               nullptr, f.e.data(), d.ge.data(), &ld, &f.md, &f.np, &unused, &tol, &f.chisq, &f.ierr);
  return d;
}

// One direction per data point on the ordinates (and none on the abscissae).
std::vector<double> unit_seeds(std::size_t n) {
  // An n by n identity, so the derivative at k + j * n of a result j is its sensitivity to data
  // point k. It needs ld = n.
  std::vector<double> s(n * n, 0.0);
  for (std::size_t j = 0; j < n; ++j) s[j + j * n] = 1.0;
  return s;
}

class FitTwins : public HostFixture {};

TEST_F(FitTwins, OneCoefficientIsTheWeightedMean) {
  // The mean weighted by the squared weights: (1 + 4 2 + 0.25 4) / 5.25, and d a / d y_i = w_i^2 / 5.25.
  FitCall f({0.3, 0.7, 1.1}, {1, 2, 4}, {1, 2, 0.5}, 1);
  // The seeds of 1 on the abscissae must have no effect, since the single basis function is the
  // constant 1; any leak would be added to the expected w_i^2 / 5.25.
  const FitDerivatives d = twin(f, 3, 3, std::vector<double>(9, 1.0), unit_seeds(3));
  EXPECT_EQ(f.ierr, 0);
  EXPECT_NEAR(f.a[0], 10.0 / 5.25, 1e-14);
  EXPECT_NEAR(d.ga[0], 1.0 / 5.25, 1e-14);
  EXPECT_NEAR(d.ga[1], 4.0 / 5.25, 1e-14);
  EXPECT_NEAR(d.ga[2], 0.25 / 5.25, 1e-14);
}

TEST_F(FitTwins, ZeroWeightDropsAPoint) {
  const std::vector<double> xs = {0.2, 0.5, 0.9, 1.4, 1.8}, ys = {1, 3, 2, 5, 4};
  FitCall with({0.2, 0.5, 0.9, 1.4, 1.8}, ys, {1, 1, 0, 1, 1}, 2);
  FitCall without({0.2, 0.5, 1.4, 1.8}, {1, 3, 5, 4}, {1, 1, 1, 1}, 2);
  std::vector<double> seeds(25, 0.0);
  seeds[2 + 2 * 5] = 1.0;  // direction 3 moves x_3
  // Direction 3 moves the dropped point's abscissa and, through the unit seeds, its ordinate as
  // well, so the exact zeros below cover both.
  const FitDerivatives d = twin(with, 5, 5, seeds, unit_seeds(5));
  without.base();
  for (std::size_t j = 0; j < 2; ++j) {
    EXPECT_NEAR(with.a[j], without.a[j], 1e-12);
    EXPECT_EQ(d.ga[2 + 5 * j], 0.0) << "the dropped point's ordinate moves nothing";
  }
  // Its row of the design matrix and its weighted ordinate are zero, with zero derivatives.
  EXPECT_EQ(with.b[2], 0.0);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(d.gb[k + 2 * 5], 0.0);
}

TEST_F(FitTwins, EmptyDesignGivesZeroCoefficients) {
  // Every weight 0: SVAL(1) = 0, no singular value passes the cut-off.
  FitCall f({0.2, 0.5, 0.9}, {1, 3, 2}, {0, 0, 0}, 2);
  // The sentinel in the derivatives and the 0.5 in the coefficients make the zeros below proof
  // that the twin wrote them.
  const FitDerivatives d = twin(f, 3, 3, unit_seeds(3), unit_seeds(3), kFitTwinsSentinel);
  EXPECT_EQ(f.s[0], 0.0);
  EXPECT_EQ(f.a, std::vector<double>(2, 0.0));
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(d.ga[k], 0.0);
}

TEST_F(FitTwins, ChiSquareIsFormedOnlyFromZero) {
  for (const double in : {1.0, 0.0}) {
    FitCall base({0.2, 0.5, 0.9, 1.4}, {1, 3, 2, 5}, {1, 1, 1, 1}, 2), tw = base;
    base.chisq = tw.chisq = in;
    base.base();
    twin(tw, 4, 4, unit_seeds(4), unit_seeds(4));
    EXPECT_EQ(tw.chisq, base.chisq);
    if (in == 1.0) {
      EXPECT_EQ(tw.chisq, 1.0);
    } else {
      // The four points do not lie on one line, so a fit of two coefficients leaves a positive sum
      // of squares.
      EXPECT_GT(tw.chisq, 0.0);
    }
  }
}

TEST_F(FitTwins, CapacityLimits) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 13; ++i) {
    xs.push_back(0.1 * i);
    ys.push_back(std::sin(0.3 * i));
  }
  // Twelve points fill the twelve rows; thirteen exceed them: the box, one error, COEF untouched.
  FitCall fits(std::vector<double>(xs.begin(), xs.end() - 1), std::vector<double>(ys.begin(), ys.end() - 1),
               std::vector<double>(12, 1.0), 3);
  twin(fits, 2, 2, std::vector<double>(24, 0.5), std::vector<double>(24, 0.5));
  EXPECT_EQ(fits.ierr, 0);
  FitCall over(xs, ys, std::vector<double>(13, 1.0), 3);
  const FitDerivatives d = twin(over, 2, 2, std::vector<double>(26, 0.5), std::vector<double>(26, 0.5),
                                kFitTwinsSentinel);
  EXPECT_EQ(over.ierr, 1);
  EXPECT_EQ(over.a, std::vector<double>(3, 0.5));
  for (double g : d.ga) EXPECT_EQ(g, kFitTwinsSentinel);
  // The 12 in the message is the row capacity md, not the number of points, which is 13.
  EXPECT_EQ(captured(kStdout),
            "\n     +---------------------- ERROR ---------------------+\n\n"
            "       TBP SVD called with parameter ,MAX_DATA ( 12) exceeded.\n\n"
            "     +--------------------------------------------------+\n");
}

TEST_F(FitTwins, AgainstAnIndependentSolutionAndDifferences) {
  const std::vector<double> xs = {0.85, 0.97, 1.05, 1.16, 1.3, 1.42, 1.6, 1.71, 1.85};
  const std::vector<double> ys = {-4.1, -2.6, -1.9, -1.0, 0.1, 0.9, 2.0, 2.6, 3.9};
  const std::vector<double> ws = {1, 0.5, 1, 2, 1, 1, 0.25, 1, 1};
  FitCall f(xs, ys, ws, 3);
  // Direction 1 moves the abscissae, direction 2 the ordinates.
  const std::vector<double> dx = {0.3, -0.1, 0.2, 0.5, -0.4, 0.1, 0.0, 0.2, -0.3},
                            dy = {1, -2, 0.5, 3, -1, 2, 0, 1, -0.5};
  std::vector<double> gx(18, 0.0), gy(18, 0.0);
  for (std::size_t i = 0; i < 9; ++i) {
    // Seeding one kind of data per direction keeps the two sensitivities apart: ga[2 * j] comes
    // from the abscissae alone and ga[2 * j + 1] from the ordinates alone.
    gx[2 * i] = dx[i];
    gy[2 * i + 1] = dy[i];
  }
  const FitDerivatives d = twin(f, 2, 2, gx, gy);
  EXPECT_EQ(f.ierr, 0);

  // Normal equations in long double.
  long double m[3][4] = {};
  // Minimising the sum of (w (y - p(x)))^2 gives the entries sum of w^2 x^(r + c) and, in the
  // fourth column, sum of w^2 x^r y.
  for (std::size_t i = 0; i < 9; ++i) {
    const long double w2 = static_cast<long double>(ws[i]) * ws[i];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] += w2 * std::pow(static_cast<long double>(xs[i]), r + c);
      m[r][3] += w2 * std::pow(static_cast<long double>(xs[i]), r) * ys[i];
    }
  }
  // Elimination without row exchanges is enough: with nine distinct abscissae and nonzero weights
  // the matrix is symmetric positive definite, so no pivot is zero.
  for (int c = 0; c < 3; ++c)
    for (int r = c + 1; r < 3; ++r) {
      const long double q = m[r][c] / m[c][c];
      for (int k = c; k < 4; ++k) m[r][k] -= q * m[c][k];
    }
  long double a[3];
  for (int r = 2; r >= 0; --r) {
    long double s = m[r][3];
    for (int k = r + 1; k < 3; ++k) s -= m[r][k] * a[k];
    a[r] = s / m[r][r];
  }
  // Agreement also requires that the fit kept all three singular values; dropping one at the
  // cut-off would give a different solution from the full normal equations.
  for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(f.a[j], static_cast<double>(a[j]), 1e-10 * (1 + std::fabs(f.a[j])));

  // A new FitCall for each step, so that nothing an earlier run left in the arrays enters the
  // difference.
  auto moved = [&](double t, const std::vector<double>& along, bool abscissae) {
    FitCall g(xs, ys, ws, 3);
    for (std::size_t i = 0; i < 9; ++i) (abscissae ? g.x : g.y)[i] += t * along[i];
    g.base();
    return g.a;
  };
  const std::vector<double> fx = directional_differences([&](double t) { return moved(t, dx, true); }, 1e-6);
  const std::vector<double> fy = directional_differences([&](double t) { return moved(t, dy, false); }, 1e-6);
  for (std::size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(d.ga[2 * j], fx[j], 1e-6 * (1 + std::fabs(fx[j]))) << "by XD, coefficient " << j + 1;
    EXPECT_NEAR(d.ga[2 * j + 1], fy[j], 1e-6 * (1 + std::fabs(fy[j]))) << "by YD, coefficient " << j + 1;
  }
}

TEST_F(FitTwins, BackSubstitutionAndItsCutOff) {
  // Singular values 3, 1 and exactly the cut-off 3e-5: the last contributes neither value nor
  // derivative (the largest value is held, so that the cut-off stays where it is).
  const qr_int m = 4, n = 3, ldu = 4, ldv = 3, g_p = 1, ld = 1;
  // The cut-off is tol times the largest singular value: 1e-5 * 3 = 3e-5.
  const double tol = 1e-5;
  // The matrices are stored by columns, u as 4 by 3 and v as 3 by 3, so the last four elements of
  // u and the last three of v belong to the third singular value.
  const std::vector<double> s = {3.0, 1.0, 3e-5},
                            u = {0.5, 0.5, 0.5, 0.5, 0.5, -0.5, 0.5, -0.5, 0.5, 0.5, -0.5, -0.5},
                            v = {1, 0, 0, 0, 0.6, 0.8, 0, -0.8, 0.6}, b = {1, 2, 3, 4};
  // The third value and the third column of v have large derivatives: divided by 3e-5, any
  // contribution from them would swamp ga.
  const std::vector<double> gs = {0.0, -0.2, 5.0}, gu(12, 0.01), gv = {0, 0, 0, 0, 0, 0, 3, 3, 3}, gb = {1, 0, -1, 0};
  std::vector<double> a(3, kFitTwinsSentinel), ga(3, kFitTwinsSentinel), a0(3);
  G_KAV_SVDSOLVE(&g_p, &m, &n, s.data(), gs.data(), &ld, u.data(), gu.data(), &ld, &ldu, v.data(), gv.data(), &ld,
                 &ldv, &tol, b.data(), gb.data(), &ld, a.data(), ga.data(), &ld);
  KAV_SVDSOLVE(&m, &n, s.data(), u.data(), &ldu, v.data(), &ldv, &tol, b.data(), a0.data());
  EXPECT_EQ(a, a0);
  // Differences with the third value and vectors held (they sit on the cut-off).
  const std::vector<double> fd = directional_differences(
      [&](double t) {
        std::vector<double> st = s, ut = u, vt = v, bt = b, at(3);
        // Only the two retained values, their eight elements of u and b are moved; v stays, as its
        // first two columns have zero derivatives. Moving the third value by 5 t would lift it
        // over the cut-off and make the coefficients jump.
        for (std::size_t i = 0; i < 2; ++i) st[i] += t * gs[i];
        for (std::size_t i = 0; i < 8; ++i) ut[i] += t * gu[i];
        for (std::size_t i = 0; i < 4; ++i) bt[i] += t * gb[i];
        KAV_SVDSOLVE(&m, &n, st.data(), ut.data(), &ldu, vt.data(), &ldv, &tol, bt.data(), at.data());
        return at;
      },
      1e-6);
  for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(ga[j], fd[j], 1e-8) << j;
}

TEST_F(FitTwins, PolynomialBasis) {
  const qr_int g_p = 2, ld = 2;
  const double x = 1.5, gx[2] = {1.0, -2.0};
  std::vector<double> p(4, kFitTwinsSentinel), gp(8, kFitTwinsSentinel);
  const qr_int four = 4;
  G_KAV_SVDPOLY(&g_p, &x, gx, &ld, p.data(), gp.data(), &ld, &four);
  EXPECT_EQ(p, (std::vector<double>{1.0, 1.5, 2.25, 3.375}));
  // The derivatives 0, 1, 2x and 3x^2 at x = 1.5. These and the powers are exact in binary, so
  // equality can be demanded without a tolerance.
  const double slope[4] = {0.0, 1.0, 3.0, 6.75};
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_EQ(gp[2 * j], slope[j]);
    EXPECT_EQ(gp[2 * j + 1], -2.0 * slope[j]);
  }
  // Below two basis values only P(1) is written, and always.
  for (const qr_int np : {1, 0}) {
    p.assign(4, kFitTwinsSentinel);
    gp.assign(8, kFitTwinsSentinel);
    G_KAV_SVDPOLY(&g_p, &x, gx, &ld, p.data(), gp.data(), &ld, &np);
    EXPECT_EQ(p, (std::vector<double>{1.0, kFitTwinsSentinel, kFitTwinsSentinel, kFitTwinsSentinel}));
    // Two derivatives are written for P(1), one per direction; the six belonging to the other
    // basis values keep the sentinel.
    EXPECT_EQ(gp, (std::vector<double>{0.0, 0.0, kFitTwinsSentinel, kFitTwinsSentinel, kFitTwinsSentinel,
                                       kFitTwinsSentinel, kFitTwinsSentinel, kFitTwinsSentinel}));
  }
}

// ---- spline slopes at the assay's nine knots.
const std::vector<double> kKnots = {0.05, 5, 10, 30, 50, 70, 90, 95, 99.95};

struct Slopes {
  std::vector<double> d, gd, wa;
};

Slopes slopes_twin(const std::vector<double>& x, const std::vector<double>& f, qr_int g_p, qr_int ld,
                   const std::vector<double>& gf) {
  // All outputs start as sentinels, including the work array, whose three elements per knot are
  // also compared when there are no directions.
  Slopes s{std::vector<double>(x.size(), kFitTwinsSentinel), std::vector<double>(x.size() * ld, kFitTwinsSentinel),
           std::vector<double>(3 * x.size(), kFitTwinsSentinel)};
  const qr_int n = static_cast<qr_int>(x.size());
  G_KAV_TB04AD(&g_p, &n, x.data(), f.data(), gf.data(), &ld, s.d.data(), s.gd.data(), &ld, s.wa.data());
  return s;
}

TEST_F(FitTwins, SlopesOfALineAndACubic) {
  std::vector<double> line, cubic, shift(9, 1.0);
  for (double x : kKnots) {
    line.push_back(3.0 + 2.0 * x);
    cubic.push_back(1e-4 * x * x * x - 0.02 * x * x + x + 5.0);
  }
  // A shift of every knot value moves no slope; the line's own slope direction moves each by 1.
  std::vector<double> seeds(18);
  // The slopes are linear in the knot values, so a direction's derivatives are the slopes of the
  // spline through its seeds: 0 for the constant 1, and 1 for the values x_j.
  for (std::size_t j = 0; j < 9; ++j) {
    seeds[2 * j] = 1.0;
    seeds[2 * j + 1] = kKnots[j];
  }
  const Slopes l = slopes_twin(kKnots, line, 2, 2, seeds);
  for (std::size_t j = 0; j < 9; ++j) {
    EXPECT_NEAR(l.d[j], 2.0, 1e-12) << j;
    EXPECT_NEAR(l.gd[2 * j], 0.0, 1e-12) << j;
    EXPECT_NEAR(l.gd[2 * j + 1], 1.0, 1e-12) << j;
  }
  EXPECT_EQ(l.wa[0], 0.0);
  // A spline that reproduces this cubic up to the end knots cannot force its second derivative to
  // zero there, so the check would fail with natural end conditions. At x = 10 the slope is 0.03 -
  // 0.4 + 1 = 0.63.
  const Slopes c = slopes_twin(kKnots, cubic, 1, 1, std::vector<double>(9, 0.0));
  for (std::size_t j = 0; j < 9; ++j)
    EXPECT_NEAR(c.d[j], 3e-4 * kKnots[j] * kKnots[j] - 0.04 * kKnots[j] + 1.0, 1e-10) << j;
}

TEST_F(FitTwins, SlopesOfFewerThanFourKnots) {
  // The line through two knots and the parabola through three, differentiated.
  for (const std::vector<double>& x : {std::vector<double>{1, 4}, std::vector<double>{1, 4, 6}}) {
    std::vector<double> f;
    for (double v : x) f.push_back(std::sqrt(v) + 2.0);
    const qr_int n = static_cast<qr_int>(x.size());
    std::vector<double> seeds(x.size() * x.size(), 0.0);
    for (std::size_t j = 0; j < x.size(); ++j) seeds[j + j * x.size()] = 1.0;
    const Slopes s = slopes_twin(x, f, n, n, seeds);
    for (std::size_t k = 0; k < x.size(); ++k) {
      // One knot value is moved at a time, matching the unit seed of direction k. The slopes
      // depend linearly on the values, so the differences carry rounding error only.
      const std::vector<double> fd = directional_differences(
          [&](double t) {
            std::vector<double> ft = f, d(x.size()), w(3 * x.size());
            ft[k] += t;
            KAV_TB04AD(&n, x.data(), ft.data(), d.data(), w.data());
            return d;
          },
          1e-6);
      for (std::size_t j = 0; j < x.size(); ++j) EXPECT_NEAR(s.gd[k + j * x.size()], fd[j], 1e-8) << n << " knots";
    }
  }
}

TEST_F(FitTwins, NoDirectionsGiveTheBaseValuesAndOneHundredPass) {
  std::vector<double> f;
  for (double x : kKnots) f.push_back(400.0 + 6.0 * x + 0.01 * x * x);
  std::vector<double> d0(9), w0(27);
  const qr_int nine = 9;
  KAV_TB04AD(&nine, kKnots.data(), f.data(), d0.data(), w0.data());
  // With g_p = 0 the seeds are sentinels too; values and work array must match the base exactly
  // and no derivative may be written.
  const Slopes none = slopes_twin(kKnots, f, 0, 1, std::vector<double>(9, kFitTwinsSentinel));
  EXPECT_EQ(none.d, d0);
  EXPECT_EQ(none.wa, w0);
  EXPECT_EQ(none.gd, std::vector<double>(9, kFitTwinsSentinel));
  const Slopes hundred = slopes_twin(kKnots, f, 100, 100, std::vector<double>(900, 1.0));
  EXPECT_EQ(hundred.d, d0);
  for (double g : hundred.gd) EXPECT_NEAR(g, 0.0, 1e-12);  // a shift of every knot value

  FitCall base({0.2, 0.5, 0.9, 1.4}, {1, 3, 2, 5}, {1, 1, 1, 1}, 2), tw = base;
  base.base();
  // ld stays 1 although g_p is 0, so the derivative arrays are not empty and an unwanted write
  // would show.
  const FitDerivatives d = twin(tw, 0, 1, std::vector<double>(4, kFitTwinsSentinel),
                                std::vector<double>(4, kFitTwinsSentinel), kFitTwinsSentinel);
  EXPECT_EQ(tw.a, base.a);
  EXPECT_EQ(tw.u, base.u);
  EXPECT_EQ(tw.v, base.v);
  EXPECT_EQ(tw.s, base.s);
  for (const auto* g : {&d.ga, &d.gu, &d.gv, &d.gs, &d.gafunc, &d.gb, &d.ge})
    for (double v : *g) EXPECT_EQ(v, kFitTwinsSentinel);

  // One hundred directions, direction k along ordinate k mod 4: the base values, and in each
  // direction the derivative the four-direction call gives along that ordinate.
  FitCall wide({0.2, 0.5, 0.9, 1.4}, {1, 3, 2, 5}, {1, 1, 1, 1}, 2), four = wide;
  std::vector<double> seeds(400, 0.0);
  // Direction 5, for example, moves ordinate 5 mod 4 = 1 and has its seed at 5 + 100 * 1 = 105.
  for (std::size_t k = 0; k < 100; ++k) seeds[k + 100 * (k % 4)] = 1.0;
  // Both calls keep the abscissae fixed, so direction k here and direction k mod 4 in the next
  // call ask for the same derivative.
  const FitDerivatives dw = twin(wide, 100, 100, std::vector<double>(400, 0.0), seeds);
  const FitDerivatives d4 = twin(four, 4, 4, std::vector<double>(16, 0.0), unit_seeds(4));
  EXPECT_EQ(wide.a, base.a);
  EXPECT_EQ(wide.ierr, 0);
  for (std::size_t k = 0; k < 100; ++k)
    for (std::size_t j = 0; j < 2; ++j)
      EXPECT_NEAR(dw.ga[k + 100 * j], d4.ga[k % 4 + 4 * j], 1e-13 * (1.0 + std::fabs(d4.ga[k % 4 + 4 * j]))) << k;
}

}  // namespace
}  // namespace qrorb::test
