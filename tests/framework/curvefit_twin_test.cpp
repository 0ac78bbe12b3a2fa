// Derivative twins of the spline evaluation and the piecewise cubic: same values as the base
// routines, derivatives against central differences, the direction guard.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qrorb/curvefit.h"
#include "qrorb/host.hpp"
#include "support/central_difference.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// Fills output slots and padding before a call, so finding it afterwards shows the routine left
// the slot alone.
constexpr double kSentinel = -4242.0;

// A spline table with derivative arrays for g directions (leading dimension ld > g to check
// that the twin indexes by it).
struct SplineCase {
  std::vector<double> x = {0.0, 10.0, 30.0, 50.0, 70.0, 90.0, 100.0};
  std::vector<double> f = {350.0, 420.0, 480.0, 530.0, 600.0, 700.0, 760.0};
  std::vector<double> d, w;
  // Entry (i, j) sits at i + j * ld, so direction 2 at knot 4 is element 22. The last two elements
  // of a column are padding and keep the sentinel; a twin that stepped by g would read them as
  // derivatives.
  qr_int g = 3, ld = 5;
  std::vector<double> gf, gd, gx;

  // Sizing d and w from x works because x is declared first and members are initialised in
  // declaration order. KAV_TB04AD then computes the knot slopes d from x and f.
  SplineCase() : d(x.size()), w(3 * x.size()) {
    const qr_int n = static_cast<qr_int>(x.size());
    KAV_TB04AD(&n, x.data(), f.data(), d.data(), w.data());
    gf.assign(static_cast<std::size_t>(ld) * x.size(), kSentinel);
    gd.assign(gf.size(), kSentinel);
    gx.assign(static_cast<std::size_t>(ld), kSentinel);
    for (std::size_t j = 0; j < x.size(); ++j)
      for (qr_int i = 0; i < g; ++i) {
        gf[static_cast<std::size_t>(i) + j * static_cast<std::size_t>(ld)] = std::sin(1.0 + i + 3.0 * j);
        gd[static_cast<std::size_t>(i) + j * static_cast<std::size_t>(ld)] = 0.1 * std::cos(2.0 + i * j);
      }
    for (qr_int i = 0; i < g; ++i) gx[static_cast<std::size_t>(i)] = 0.5 - i;
  }
  qr_int n() const { return static_cast<qr_int>(x.size()); }

  // Evaluates the base spline with values, slopes and point all moved by h along direction dir,
  // while the knots stay put. At h = 0 the added terms vanish, so the result can be compared
  // exactly with the twin's value.
  double base(double xx, qr_int iv, double h = 0.0, qr_int dir = 0) const {
    std::vector<double> ff = f, dd = d;
    for (std::size_t j = 0; j < x.size(); ++j) {
      ff[j] += h * gf[static_cast<std::size_t>(dir) + j * static_cast<std::size_t>(ld)];
      dd[j] += h * gd[static_cast<std::size_t>(dir) + j * static_cast<std::size_t>(ld)];
    }
    const double xp = xx + h * gx[static_cast<std::size_t>(dir)];
    const qr_int nn = n();
    return KAV_TG01BD(&iv, &nn, x.data(), ff.data(), dd.data(), &xp);
  }

  double twin(double xx, qr_int iv, std::vector<double>& gy) const {
    const qr_int nn = n();
    return G_KAV_TG01BD(&g, &iv, &nn, x.data(), f.data(), gf.data(), &ld, d.data(), gd.data(), &ld, &xx, gx.data(),
                        &ld, gy.data());
  }
};

TEST(CurvefitTwin, SplineTwinMatchesItsBaseAndDifferencesInsideAndOutside) {
  const SplineCase c;
  for (qr_int iv : {qr_int{-1}, qr_int{0}}) {
    for (double xx : {-20.0, 0.0, 5.0, 10.0, 33.3, 64.0, 99.0, 100.0, 130.0}) {
      std::vector<double> gy(static_cast<std::size_t>(c.ld), kSentinel);
      EXPECT_EQ(c.twin(xx, iv, gy), c.base(xx, iv)) << xx;
      for (qr_int i = 0; i < c.g; ++i) {
        const double fd = directional_differences([&](double t) { return std::vector<double>{c.base(xx, iv, t, i)}; },
                                                  1e-6)[0];
        EXPECT_NEAR(gy[static_cast<std::size_t>(i)], fd, 1e-6 * (1.0 + std::fabs(fd))) << "x=" << xx << " dir " << i;
      }
      for (std::size_t i = static_cast<std::size_t>(c.g); i < gy.size(); ++i) EXPECT_EQ(gy[i], kSentinel);
    }
  }
}

TEST(CurvefitTwin, SplineTwinOutsideIsTheLinearContinuationRule) {
  const SplineCase c;
  const std::size_t last = c.x.size() - 1, ld = static_cast<std::size_t>(c.ld);
  for (double xx : {-7.0, 112.0}) {
    std::vector<double> gy(ld, kSentinel);
    c.twin(xx, -1, gy);
    const std::size_t e = xx < 0 ? 0 : last;
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.g); ++i) {
      // Product rule applied to f[e] + (xx - x[e]) * d[e], the line through the end knot. At xx =
      // 112 the end knot is 100, so the slope's derivative is weighted by 12; at xx = -7 the
      // weight is -7.
      const double expected = c.gf[i + e * ld] + (xx - c.x[e]) * c.gd[i + e * ld] + c.d[e] * c.gx[i];
      EXPECT_NEAR(gy[i], expected, 1e-13 * (1.0 + std::fabs(expected)));
    }
  }
}

struct CubicCase {
  std::vector<double> x = {1.0, 2.0, 4.0, 7.0};
  // Four coefficients per interval, constant term first. The pieces do not join: the first reaches
  // 1 + 2 + 3 + 4 = 10 at x = 2, where the second starts at -5.
  std::vector<double> c = {1.0, 2.0, 3.0, 4.0, -5.0, 1.0, 0.5, -2.0, 10.0, -1.0, 0.0, 3.0};
  qr_int n() const { return static_cast<qr_int>(x.size()); }
  double base(double xx) const {
    const qr_int nn = n();
    double yy = 0.0;
    KAV_PWCUBIC(&nn, x.data(), c.data(), &xx, &yy);
    return yy;
  }
};

TEST(CurvefitTwin, PiecewiseCubicTwinGivesTheSlopeOfTheIntervalUsed) {
  const CubicCase cc;
  const qr_int g = 2, ld = 4;
  const std::vector<double> gx = {1.0, -0.25, kSentinel, kSentinel};
  struct Case {
    double x;
    // Number of the interval expected to be used, counted from 1. An inner knot belongs to the
    // interval on its left, and a point outside takes the nearest end interval.
    int k;
  };
  for (const Case& t :
       {Case{-3.0, 1}, Case{1.0, 1}, Case{2.0, 1}, Case{3.0, 2}, Case{4.0, 2}, Case{6.5, 3}, Case{9.0, 3}}) {
    std::vector<double> gy(4, kSentinel);
    double yy = 0.0;
    const qr_int nn = cc.n();
    G_KAV_PWCUBIC(&g, &nn, cc.x.data(), cc.c.data(), &t.x, gx.data(), &ld, &yy, gy.data(), &ld);
    EXPECT_EQ(yy, cc.base(t.x));
    const double h = cc.x[static_cast<std::size_t>(t.k)] - cc.x[static_cast<std::size_t>(t.k - 1)];
    const double tt = (t.x - cc.x[static_cast<std::size_t>(t.k - 1)]) / h;
    const double* q = &cc.c[static_cast<std::size_t>(4 * (t.k - 1))];
    // The division by h turns the slope in the interval's own variable into one in x. For x = 6.5,
    // tt is 2.5 / 3 and the slope is (-1 + 9 * tt * tt) / 3 = 1.75, so gy becomes 1.75 and
    // -0.4375.
    const double slope = (q[1] + 2 * q[2] * tt + 3 * q[3] * tt * tt) / h;
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(gy[i], slope * gx[i], 1e-12 * (1 + std::fabs(slope))) << t.x;
    EXPECT_EQ(gy[2], kSentinel);
    // A central difference at 2 or 4 would measure the jump between two pieces.
    if (t.x != 2.0 && t.x != 4.0) {  // one-sided at a knot: the interval on the left
      const double fd = qrorb::test::central_difference([&](double v) { return cc.base(v); }, t.x);
      EXPECT_NEAR(gy[0], fd, 1e-6 * (1 + std::fabs(fd)));
    }
  }
}

class CurvefitTwinGuard : public HostFixture {};

TEST_F(CurvefitTwinGuard, MoreThanOneHundredDirectionsStopTheRun) {
  const SplineCase sc;
  const CubicCase cc;
  // The leading dimension has room for all 101 directions, so the direction count alone is what
  // stops the call.
  const qr_int too_many = 101, iv = -1, nn = sc.n(), nc = cc.n(), ld = 101;
  std::vector<double> big(101 * sc.x.size(), 0.0), gy(101, kSentinel);
  const double xx = 3.0;
  double yy = kSentinel;
  EXPECT_THROW(G_KAV_TG01BD(&too_many, &iv, &nn, sc.x.data(), sc.f.data(), big.data(), &ld, sc.d.data(), big.data(),
                            &ld, &xx, big.data(), &ld, gy.data()),
               qrorb::host::RunStopped);
  EXPECT_EQ(captured(kStdout), " Parameter g_p_ is greater than g_pmax_\n");
  clear(kStdout);
  EXPECT_THROW(G_KAV_PWCUBIC(&too_many, &nc, cc.x.data(), cc.c.data(), &xx, big.data(), &ld, &yy, gy.data(), &ld),
               qrorb::host::RunStopped);
  EXPECT_EQ(captured(kStdout), " Parameter g_p_ is greater than g_pmax_\n");
  EXPECT_EQ(gy, std::vector<double>(101, kSentinel));
  EXPECT_EQ(yy, kSentinel);

  // One hundred directions are carried.
  const qr_int full = 100;
  // Equal seeds make all hundred results equal, so comparing the last with the first shows that
  // direction 100 is computed too. ld is still 101, which leaves gy[100] as padding.
  std::vector<double> gxx(100, 1.0);
  EXPECT_NO_THROW(G_KAV_PWCUBIC(&full, &nc, cc.x.data(), cc.c.data(), &xx, gxx.data(), &ld, &yy, gy.data(), &ld));
  EXPECT_EQ(gy[99], gy[0]);
  EXPECT_EQ(gy[100], kSentinel);
}

}  // namespace
}  // namespace qrorb::test
