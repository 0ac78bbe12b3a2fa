// Piecewise cubic from per-interval coefficients: interval choice, extrapolation, knots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "qrorb/curvefit.h"

namespace {

struct Pieces {
  std::vector<double> x, c;  // c: 4 coefficients per interval
  qr_int n() const { return static_cast<qr_int>(x.size()); }
  double eval(double xx) const {
    const qr_int nn = n();
    double yy = -999.0;
    KAV_PWCUBIC(&nn, x.data(), c.data(), &xx, &yy);
    return yy;
  }
  // The cubic of interval k (1-based) at x, evaluated independently.
  double piece(int k, double xx) const {
    const double t = (xx - x[k - 1]) / (x[k] - x[k - 1]);
    const double* q = &c[4 * (k - 1)];
    return ((q[3] * t + q[2]) * t + q[1]) * t + q[0];
  }
};

// Each interval has its own, clearly different cubic, so the chosen interval is visible.
const Pieces kFour{{1.0, 2.0, 4.0, 7.0}, {1.0, 2.0, 3.0, 4.0, -5.0, 1.0, 0.5, -2.0, 10.0, -1.0, 0.0, 3.0}};

TEST(CurvefitPwcubic, ChoosesTheIntervalOnTheLeftOfAKnotAndExtrapolatesTheEndCubics) {
  struct Case {
    double x;
    int interval;
  };
  const Case cases[] = {
      {-3.0, 1},     {1.0, 1}, {1.5, 1},  {2.0, 1},  // up to X(2), below X(1) included
      {2.000001, 2}, {3.0, 2}, {4.0, 2},             // X(3) with N = 4: interval 2 at t = 1
      {4.5, 3},      {7.0, 3}, {50.0, 3},            // beyond X(N-1), beyond X(N) included
  };
  for (const auto& c : cases) EXPECT_EQ(kFour.eval(c.x), kFour.piece(c.interval, c.x)) << "x=" << c.x;
  // At X(3) the value is interval 2's cubic at t = 1: the sum of its coefficients.
  EXPECT_EQ(kFour.eval(4.0), -5.0 + 1.0 + 0.5 - 2.0);
  // Below X(1) the first cubic is used with t < 0.
  EXPECT_EQ(kFour.eval(0.0), 1.0 - 2.0 + 3.0 - 4.0);
}

TEST(CurvefitPwcubic, TwoKnotsAlwaysUseTheOneInterval) {
  const Pieces two{{10.0, 20.0}, {1.0, -1.0, 0.5, 0.25}};
  for (double xx : {-1e6, 0.0, 10.0, 15.0, 20.0, 1e3}) EXPECT_EQ(two.eval(xx), two.piece(1, xx)) << xx;
}

TEST(CurvefitPwcubic, BisectionAgreesWithALinearScanOnManyKnots) {
  Pieces p;
  for (int j = 0; j < 23; ++j) p.x.push_back(j * j * 0.1 + j);
  for (int k = 0; k < 22; ++k) {
    for (int r = 0; r < 4; ++r) p.c.push_back(std::sin(k * 4.0 + r) * (k + 1));
  }
  for (int s = -40; s <= 800; ++s) {
    const double xx = s * 0.1;
    int j = 2;  // smallest j in 2..n with x <= X(j), n when none
    while (j < p.n() && !(xx <= p.x[j - 1])) ++j;
    EXPECT_EQ(p.eval(xx), p.piece(j - 1, xx)) << "x=" << xx;
  }
  for (qr_int j = 2; j <= p.n(); ++j) EXPECT_EQ(p.eval(p.x[j - 1]), p.piece(static_cast<int>(j) - 1, p.x[j - 1]));
}

TEST(CurvefitPwcubic, NoIntervalOrNotANumberNeverFaults) {
  const Pieces one{{1.0}, {}};
  EXPECT_EQ(one.eval(1.0), 0.0);
  EXPECT_TRUE(std::isnan(kFour.eval(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
