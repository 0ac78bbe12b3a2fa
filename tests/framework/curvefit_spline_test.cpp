// Cubic spline through tabulated points: slopes, evaluation, linear continuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "qrorb/curvefit.h"

namespace {

struct Cubic {
  double c0, c1, c2, c3;
  double at(double x) const { return ((c3 * x + c2) * x + c1) * x + c0; }
  double slope(double x) const { return (3.0 * c3 * x + 2.0 * c2) * x + c1; }
};

struct Table {
  std::vector<double> x, f, d, w;
  explicit Table(std::vector<double> knots, const Cubic& c) : x(std::move(knots)) {
    for (double xi : x) f.push_back(c.at(xi));
    d.assign(x.size(), -999.0);
    w.assign(3 * x.size(), -999.0);
  }
  qr_int n() const { return static_cast<qr_int>(x.size()); }
  void slopes() {
    const qr_int nn = n();
    KAV_TB04AD(&nn, x.data(), f.data(), d.data(), w.data());
  }
  double eval(double xx, qr_int iv = -1) const {
    const qr_int nn = n();
    return KAV_TG01BD(&iv, &nn, x.data(), f.data(), d.data(), &xx);
  }
};

double scale_of(const Table& t) {
  double m = 1.0;
  for (double v : t.f) m = std::max(m, std::fabs(v));
  return m;
}

const std::vector<Cubic> kCubics = {{1.0, 0.0, 0.0, 0.0},
                                    {-2.0, 3.0, 0.0, 0.0},
                                    {0.5, -1.0, 2.0, 0.0},
                                    {4.0, -3.0, 0.25, 1.5},
                                    {-1.0, 2.0, -7.0, -0.3}};

const std::vector<std::vector<double>> kKnotSets = {
    {0.0, 1.0, 2.0, 3.0},
    {-1.0, -0.2, 0.3, 2.5},
    {0.0, 10.0, 20.0, 30.0, 50.0, 70.0, 90.0, 95.0, 100.0},  // a nine-point distillation table
    {1.0, 1.1, 1.5, 2.7, 2.8, 4.0, 4.05},
};

TEST(CurvefitSpline, ReproducesAnyCubicInsideAndContinuesWithItsEndSlopes) {
  for (const auto& c : kCubics) {
    for (const auto& knots : kKnotSets) {
      Table t(knots, c);
      t.slopes();
      const double tol = 1e-11 * scale_of(t);
      for (std::size_t j = 0; j < knots.size(); ++j)
        EXPECT_NEAR(t.d[j], c.slope(knots[j]), 1e-9 * scale_of(t)) << "knot " << j;
      const double lo = knots.front(), hi = knots.back();
      for (int s = 0; s <= 200; ++s) {
        const double xx = lo + (hi - lo) * s / 200.0;
        EXPECT_NEAR(t.eval(xx), c.at(xx), tol) << "x=" << xx;
      }
      // Outside: the straight line with the cubic's slope at the end knot.
      for (double dx : {0.5, 3.0}) {
        EXPECT_NEAR(t.eval(lo - dx), c.at(lo) - dx * c.slope(lo), 1e-9 * scale_of(t));
        EXPECT_NEAR(t.eval(hi + dx), c.at(hi) + dx * c.slope(hi), 1e-9 * scale_of(t));
      }
    }
  }
}

// Derivatives of order 2 and 3 of interval k's Hermite cubic at t = 0 or t = 1, with respect to x.
struct Piece {
  double second_at0, second_at1, third;
};

Piece piece_of(const Table& t, std::size_t k) {
  const double h = t.x[k + 1] - t.x[k];
  const double p = t.d[k] * h, q = t.d[k + 1] * h, df = t.f[k + 1] - t.f[k];
  const double c2 = 3.0 * df - 2.0 * p - q, c3 = p + q - 2.0 * df;
  return {2.0 * c2 / (h * h), (2.0 * c2 + 6.0 * c3) / (h * h), 6.0 * c3 / (h * h * h)};
}

// On data that is no cubic: the second derivative is continuous at every interior knot and the
// third at the second and the next-to-last knot, which fixes the end slopes.
TEST(CurvefitSpline, SlopesMeetTheKnotConditionsOnArbitraryData) {
  const std::vector<std::vector<double>> knot_sets = {
      {0.0, 0.3, 1.0, 2.2},
      {0.0, 1.0, 1.5, 3.5, 4.0},
      {0.0, 10.0, 20.0, 30.0, 50.0, 70.0, 90.0, 95.0, 100.0},
      {-2.0, -1.9, -0.5, 0.0, 0.1, 2.0, 2.05, 6.0},
  };
  for (const auto& knots : knot_sets) {
    Table t(knots, Cubic{});
    for (std::size_t j = 0; j < knots.size(); ++j) t.f[j] = std::exp(0.3 * knots[j]) + std::sin(2.0 * knots[j]);
    t.slopes();
    const std::size_t n = knots.size();
    std::vector<Piece> pieces;
    for (std::size_t k = 0; k + 1 < n; ++k) pieces.push_back(piece_of(t, k));
    double scale = 1.0;
    for (const auto& pc : pieces) scale = std::max({scale, std::fabs(pc.second_at0), std::fabs(pc.second_at1)});
    for (std::size_t k = 0; k + 2 < n; ++k)
      EXPECT_NEAR(pieces[k].second_at1, pieces[k + 1].second_at0, 1e-11 * scale) << n << " knots, knot " << k + 2;
    const double third_scale = std::max({1.0, std::fabs(pieces[0].third), std::fabs(pieces[n - 2].third)});
    EXPECT_NEAR(pieces[0].third, pieces[1].third, 1e-10 * third_scale) << n << " knots, second knot";
    EXPECT_NEAR(pieces[n - 3].third, pieces[n - 2].third, 1e-10 * third_scale) << n << " knots, next-to-last knot";
  }
}

TEST(CurvefitSpline, KnotValuesAreExactAndOutsideIsLinearInTheEndSlope) {
  Table t({0.0, 0.7, 1.1, 2.0, 3.3, 4.0}, Cubic{});
  t.f = {1.0, -2.0, 0.5, 3.0, 2.5, -1.0};
  t.slopes();
  for (qr_int iv : {qr_int{-1}, qr_int{0}, qr_int{1}})
    for (std::size_t j = 0; j < t.x.size(); ++j)
      EXPECT_EQ(t.eval(t.x[j], iv), t.f[j]) << "iv " << iv << " knot " << j;
  EXPECT_EQ(t.eval(t.x.front() - 1.0), t.f.front() - t.d.front());
  EXPECT_EQ(t.eval(t.x.back() + 2.0), t.f.back() + 2.0 * t.d.back());
  // Just inside the ends the interior rule takes over continuously.
  EXPECT_NEAR(t.eval(t.x.front() + 1e-9), t.f.front() + 1e-9 * t.d.front(), 1e-14);
}

TEST(CurvefitSpline, BothSearchModesGiveTheSameValueEverywhere) {
  // Strongly uneven knots make the uniform-spacing guess land on the wrong interval often.
  Table t({0.0, 0.01, 0.02, 0.5, 9.0, 9.5, 10.0}, Cubic{});
  t.f = {0.0, 1.0, -1.0, 2.0, 0.0, 4.0, 1.0};
  t.slopes();
  for (int s = -10; s <= 1010; ++s) {
    const double xx = s / 100.0;
    EXPECT_EQ(t.eval(xx, -1), t.eval(xx, 0)) << "x=" << xx;
  }
}

TEST(CurvefitSpline, SplineEqualsSlopesThenEvaluation) {
  Table t({0.0, 10.0, 30.0, 50.0, 70.0, 90.0, 100.0}, Cubic{});
  t.f = {350.0, 420.0, 480.0, 530.0, 600.0, 700.0, 760.0};
  for (double xx : {-5.0, 0.0, 12.5, 50.0, 99.0, 100.0, 120.0}) {
    std::vector<double> d(t.x.size()), w(3 * t.x.size());
    const qr_int n = t.n();
    double yy = 0.0;
    KAV_SPLINE(&n, t.x.data(), t.f.data(), d.data(), w.data(), &xx, &yy);
    t.slopes();
    EXPECT_EQ(d, t.d);
    EXPECT_EQ(yy, t.eval(xx, -1)) << xx;
  }
}

// Fewer than four knots: the line or the parabola through the points; nothing is read out of range.
TEST(CurvefitSpline, FewKnotsGiveTheLowestDegreeInterpolant) {
  Table line({1.0, 3.0}, Cubic{2.0, -0.5, 0.0, 0.0});
  line.slopes();
  EXPECT_DOUBLE_EQ(line.eval(2.0), 1.0);
  EXPECT_DOUBLE_EQ(line.eval(5.0), -0.5);

  const Cubic parabola{1.0, 2.0, -0.75, 0.0};
  Table three({0.0, 0.5, 2.0}, parabola);
  three.slopes();
  for (double xx : {0.0, 0.3, 1.2, 2.0}) EXPECT_NEAR(three.eval(xx), parabola.at(xx), 1e-14);

  Table one({2.0}, Cubic{7.0, 0.0, 0.0, 0.0});
  one.slopes();
  EXPECT_EQ(one.eval(2.0), 7.0);
  EXPECT_EQ(one.eval(-3.0), 7.0);

  const qr_int zero = 0, iv = -1;
  const double xx = 1.0;
  EXPECT_EQ(KAV_TG01BD(&iv, &zero, nullptr, nullptr, nullptr, &xx), 0.0);
}

TEST(CurvefitSpline, NotANumberAbscissaGivesNotANumberWithoutFault) {
  Table t({0.0, 1.0, 2.0, 3.0, 4.0}, Cubic{1.0, 1.0, 1.0, 1.0});
  t.slopes();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (qr_int iv : {qr_int{-1}, qr_int{0}}) EXPECT_TRUE(std::isnan(t.eval(nan, iv)));
}

}  // namespace
