// The derivative twins of the decomposition and the vector routines at their fixed points: the
// rules where the base is not differentiable, the early exits, values bit-identical with the
// system BLAS for every increment, the guard, and no directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/blas1.h"
#include "framework/fwd.h"
#include "framework/svd.h"
#include "models/assay/svd_twins.h"
#include "qrorb/host.hpp"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kUntouched = -7.25;

class VectorTwins : public HostFixture {};

TEST_F(VectorTwins, NormAtItsFixedPoints) {
  const qr_int g_p = 2, ld = 3;
  double g[3];
  auto norm = [&](qr_int n, std::vector<double> x, std::vector<double> gx, qr_int inc = 1) {
    g[0] = g[1] = g[2] = kUntouched;
    return G_DNRM2(&g_p, &n, x.data(), gx.data(), &ld, &inc, g, &ld);
  };
  // One element: |x(1)| with the sign +1 at 0.
  EXPECT_EQ(norm(1, {0.0}, {0.5, -1.0, 9.0}), 0.0);
  EXPECT_EQ(g[0], 0.5);
  EXPECT_EQ(g[1], -1.0);
  EXPECT_EQ(g[2], kUntouched);
  EXPECT_EQ(norm(1, {-3.0}, {0.5, -1.0, 9.0}), 3.0);
  EXPECT_EQ(g[0], -0.5);
  EXPECT_EQ(g[1], 1.0);
  // Zero elements are skipped: two zeros give 0 with zero derivative.
  EXPECT_EQ(norm(2, {0.0, 0.0}, {1, 2, 9, 3, 4, 9}), 0.0);
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(g[1], 0.0);
  // No elements, or an increment below 1: 0 with a cleared derivative.
  EXPECT_EQ(norm(0, {1.0}, {1, 2, 9}), 0.0);
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(norm(2, {3.0, 4.0}, {1, 2, 9, 3, 4, 9}, 0), 0.0);
  EXPECT_EQ(g[1], 0.0);
  // Otherwise dnrm2's value and the derivative sum x dx / norm.
  const std::vector<double> x = {3.0, -4.0, 0.0, 12.0};
  EXPECT_EQ(norm(4, x, {1, 0, 9, 0, 1, 9, 5, 5, 9, 2, -1, 9}), blas::nrm2(4, x.data()));
  EXPECT_NEAR(g[0], (3.0 * 1 + 12.0 * 2) / 13.0, 1e-15);
  EXPECT_NEAR(g[1], (-4.0 * 1 + 12.0 * -1) / 13.0, 1e-15);
}

TEST_F(VectorTwins, RotationConstructionAtItsFixedPoints) {
  struct Case {
    double a, b, da, db;
    double dr, dz, dc, ds;  // the derivatives the rules give along (da, db)
  };
  const std::vector<Case> cases = {
      // a = b = 0: the identity rotation with every derivative zero.
      {0, 0, 1, 2, 0, 0, 0, 0},
      // |a| > |b|: r = 5, c = 0.8, s = 0.6, and b becomes s.
      {4, 3, 1, 0, 0.8, -0.096, 0.072, -0.096},
      {4, 3, 0, 1, 0.6, 0.128, -0.096, 0.128},
      // a = 0: r = b, c = 0, s = 1, and b becomes 1 with zero derivative.
      {0, 2, 1, 0, 0, 0, 0.5, 0},
      {0, -2, 1, 1, 1, 0, -0.5, 0},
      // b = 0: r = a, c = 1, s = 0, z = s.
      {-3, 0, 1, 1, 1, -1.0 / 3, 0, -1.0 / 3},
  };
  for (const auto& t : cases) {
    const qr_int g_p = 1, ld = 1;
    double a = t.a, b = t.b, c = kUntouched, s = kUntouched, ga = t.da, gb = t.db, gc = kUntouched, gs = kUntouched;
    G_DROTG(&g_p, &a, &ga, &ld, &b, &gb, &ld, &c, &gc, &ld, &s, &gs, &ld);
    double r0 = t.a, z0 = t.b, c0 = 0.0, s0 = 0.0;
    drotg_(&r0, &z0, &c0, &s0);
    EXPECT_EQ(a, r0);
    EXPECT_EQ(b, z0);
    EXPECT_EQ(c, c0);
    EXPECT_EQ(s, s0);
    EXPECT_NEAR(ga, t.dr, 1e-15) << t.a << ", " << t.b;
    EXPECT_NEAR(gb, t.dz, 1e-15) << t.a << ", " << t.b;
    EXPECT_NEAR(gc, t.dc, 1e-15) << t.a << ", " << t.b;
    EXPECT_NEAR(gs, t.ds, 1e-15) << t.a << ", " << t.b;
  }
}

TEST_F(VectorTwins, AxpyLeavesYAloneAtAZeroMultiplier) {
  // The base returns at once when a = 0, and so does its twin: x da is not added to dy.
  const qr_int g_p = 1, ld = 1, n = 2, inc = 1;
  const double a = 0.0, ga = 1.0, x[2] = {3, 4}, gx[2] = {0, 0};
  double y[2] = {1, 2}, gy[2] = {5, 6};
  G_DAXPY(&g_p, &n, &a, &ga, &ld, x, gx, &ld, &inc, y, gy, &ld, &inc);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 2.0);
  EXPECT_EQ(gy[0], 5.0);
  EXPECT_EQ(gy[1], 6.0);
}

TEST_F(VectorTwins, DotOfNoElementsIsZeroWithAClearedDerivative) {
  const qr_int g_p = 2, ld = 2, n = 0, inc = 1;
  const double x[1] = {1}, gx[2] = {1, 1};
  double g[3] = {kUntouched, kUntouched, kUntouched};
  EXPECT_EQ(G_DDOT(&g_p, &n, x, gx, &ld, &inc, x, gx, &ld, &inc, g, &ld), 0.0);
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(g[1], 0.0);
  EXPECT_EQ(g[2], kUntouched);
}

// Values of the twins against the system BLAS on the same arrays, for increments of either sign
// and 0 (on a written vector the base then updates one element repeatedly).
TEST_F(VectorTwins, ValuesAreTheSystemBlasForEveryIncrement) {
  const qr_int n = 4, g_p = 1, ld = 1;
  for (const auto& inc : std::vector<std::pair<qr_int, qr_int>>{{1, 1}, {2, -1}, {-2, 3}, {0, 1}, {1, 0}, {-1, -1}}) {
    const qr_int ix = inc.first, iy = inc.second;  // named copies: lambdas below capture them
    const std::size_t lx = static_cast<std::size_t>(1 + (n - 1) * std::abs(ix)),
                      ly = static_cast<std::size_t>(1 + (n - 1) * std::abs(iy));
    std::vector<double> x(lx), y(ly);
    for (std::size_t i = 0; i < lx; ++i)
      x[i] = 0.5 + 0.37 * static_cast<double>(i) - 0.05 * static_cast<double>(i * i);
    for (std::size_t i = 0; i < ly; ++i) y[i] = -1.25 + 0.61 * static_cast<double>(i);
    const std::vector<double> gx(lx, 0.5), gy(ly, -0.25);
    const int in = static_cast<int>(n), jx = static_cast<int>(ix), jy = static_cast<int>(iy);
    const double a = 0.7, c = 0.6, s = 0.8, g0 = 0.1;
    double gres = 0.0;
    const std::string at = "incx " + std::to_string(ix) + ", incy " + std::to_string(iy);

    EXPECT_EQ(G_DDOT(&g_p, &n, x.data(), gx.data(), &ld, &ix, y.data(), gy.data(), &ld, &iy, &gres, &ld),
              ddot_(&in, x.data(), &jx, y.data(), &jy))
        << at;
    if (ix >= 1) {
      EXPECT_EQ(G_DNRM2(&g_p, &n, x.data(), gx.data(), &ld, &ix, &gres, &ld), dnrm2_(&in, x.data(), &jx)) << at;
    }

    auto same = [&](auto twin, auto base, const char* name) {
      std::vector<double> tx = x, ty = y, bx = x, by = y, tgx = gx, tgy = gy;
      twin(tx, tgx, ty, tgy);
      base(bx, by);
      EXPECT_EQ(tx, bx) << name << ", " << at;
      EXPECT_EQ(ty, by) << name << ", " << at;
    };
    same(
        [&](auto& vx, auto& gvx, auto& vy, auto& gvy) {
          G_DROT(&g_p, &n, vx.data(), gvx.data(), &ld, &ix, vy.data(), gvy.data(), &ld, &iy, &c, &g0, &ld, &s, &g0,
                 &ld);
        },
        [&](auto& vx, auto& vy) { drot_(&in, vx.data(), &jx, vy.data(), &jy, &c, &s); }, "rot");
    same([&](auto& vx, auto& gvx, auto& vy,
             auto& gvy) { G_DSWAP(&g_p, &n, vx.data(), gvx.data(), &ld, &ix, vy.data(), gvy.data(), &ld, &iy); },
         [&](auto& vx, auto& vy) { dswap_(&in, vx.data(), &jx, vy.data(), &jy); }, "swap");
    same(
        [&](auto& vx, auto& gvx, auto& vy, auto& gvy) {
          G_DAXPY(&g_p, &n, &a, &g0, &ld, vx.data(), gvx.data(), &ld, &ix, vy.data(), gvy.data(), &ld, &iy);
        },
        [&](auto& vx, auto& vy) { daxpy_(&in, &a, vx.data(), &jx, vy.data(), &jy); }, "axpy");
    same([&](auto& vx, auto& gvx, auto&, auto&) { G_DSCAL(&g_p, &n, &a, &g0, &ld, vx.data(), gvx.data(), &ld, &ix); },
         [&](auto& vx, auto&) {
           if (jx > 0) dscal_(&in, &a, vx.data(), &jx);  // a non-positive increment changes nothing
         },
         "scal");
  }
}

TEST_F(VectorTwins, AxpyIntoOneElementAccumulatesEveryDerivative) {
  // Increment 0 on y: y(1) gains a x(i) for each i, and dy(1) gains a dx(i) + x(i) da.
  const qr_int g_p = 1, ld = 1, n = 3, one = 1, zero = 0;
  const double a = 2.0, ga = 0.5, x[3] = {1, 2, 3}, gx[3] = {1, -1, 2};
  double y = 10.0, gy = 0.25;
  G_DAXPY(&g_p, &n, &a, &ga, &ld, x, gx, &ld, &one, &y, &gy, &ld, &zero);
  EXPECT_EQ(y, 22.0);
  EXPECT_EQ(gy, 0.25 + 2.0 * (1 - 1 + 2) + 0.5 * (1 + 2 + 3));
}

// Every twin on the same small arrays, one call each.
void call_each_twin(qr_int g_p, qr_int n, std::vector<double>& v, std::vector<double>& g, qr_int ld) {
  const qr_int inc = 1, ldx = 3, three = 3, job = 21;
  qr_int info = -1;
  double* x = v.data();
  double* gx = g.data();
  double res = 0.0;
  G_DROTG(&g_p, x, gx, &ld, x + 1, gx + ld, &ld, x + 2, gx + 2 * ld, &ld, x + 3, gx + 3 * ld, &ld);
  G_DROT(&g_p, &n, x, gx, &ld, &inc, x + 4, gx + 4 * ld, &ld, &inc, x + 8, gx + 8 * ld, &ld, x + 9, gx + 9 * ld, &ld);
  G_DSWAP(&g_p, &n, x, gx, &ld, &inc, x + 4, gx + 4 * ld, &ld, &inc);
  res += G_DDOT(&g_p, &n, x, gx, &ld, &inc, x + 4, gx + 4 * ld, &ld, &inc, gx + 10 * ld, &ld);
  G_DAXPY(&g_p, &n, x + 8, gx + 8 * ld, &ld, x, gx, &ld, &inc, x + 4, gx + 4 * ld, &ld, &inc);
  G_DSCAL(&g_p, &n, x + 9, gx + 9 * ld, &ld, x, gx, &ld, &inc);
  res += G_DNRM2(&g_p, &n, x, gx, &ld, &inc, gx + 11 * ld, &ld);
  G_DSVDC(&g_p, x + 12, gx + 12 * ld, &ld, &ldx, &three, &three, x + 21, gx + 21 * ld, &ld, x + 24, gx + 24 * ld, &ld,
          x + 12, gx + 12 * ld, &ld, &ldx, x + 27, gx + 27 * ld, &ld, &three, x + 36, gx + 36 * ld, &ld, &job, &info);
  v.push_back(res);
  v.push_back(static_cast<double>(info));
}

std::vector<double> twin_inputs() {
  std::vector<double> v(39);
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = 1.0 + 0.3 * static_cast<double>(i % 7) - 0.11 * static_cast<double>(i);
  return v;
}

TEST_F(VectorTwins, NoDirectionsGiveTheBaseValuesAndTouchNoDerivative) {
  const qr_int ld = 2;
  std::vector<double> v = twin_inputs(), g(v.size() * ld, kUntouched);
  call_each_twin(0, 4, v, g, ld);
  for (double d : g) EXPECT_EQ(d, kUntouched);

  // The same sequence of base calls.
  std::vector<double> b = twin_inputs();
  const int n = 4, one = 1;
  double* x = b.data();
  drotg_(x, x + 1, x + 2, x + 3);
  drot_(&n, x, &one, x + 4, &one, x + 8, x + 9);
  dswap_(&n, x, &one, x + 4, &one);
  double res = ddot_(&n, x, &one, x + 4, &one);
  daxpy_(&n, x + 8, x, &one, x + 4, &one);
  dscal_(&n, x + 9, x, &one);
  res += dnrm2_(&n, x, &one);
  const std::int64_t info = linalg::dsvdc(x + 12, 3, 3, 3, x + 21, x + 24, x + 12, 3, x + 27, 3, x + 36,
                                          std::int64_t{21});
  b.push_back(res);
  b.push_back(static_cast<double>(info));
  EXPECT_EQ(v, b);
}

TEST_F(VectorTwins, MoreThanOneHundredDirectionsStopBeforeAnything) {
  // With no elements the bases would return at once; the guard comes first all the same.
  int stops = 0;
  host::set_stop_handler([&](std::string_view) { ++stops; });
  const qr_int ld = 101;
  std::vector<double> v = twin_inputs(), g(v.size() * ld, kUntouched);
  const std::vector<double> v0 = v;
  call_each_twin(101, 0, v, g, ld);
  EXPECT_EQ(stops, 8);
  EXPECT_TRUE(std::equal(v0.begin(), v0.end(), v.begin()));
  EXPECT_EQ(v[v0.size()], 0.0);       // the functions' results
  EXPECT_EQ(v[v0.size() + 1], -1.0);  // info not set
  for (double d : g) EXPECT_EQ(d, kUntouched);
  std::string expected;
  for (int i = 0; i < 8; ++i) expected += " Parameter g_p_ is greater than g_pmax_\n";
  EXPECT_EQ(captured(kStdout), expected);
}

TEST(DecompositionRules, EqualMagnitudesOfTheShiftScaleShareTheirDerivatives) {
  ad::WidthScope scope(5);
  auto seeded = [](double v, int k) {
    ad::Fwd x(v);
    x.d[k] = 1.0;
    return x;
  };
  // All equal in size: 1/2, 1/4, 1/8, 1/16, 1/16 of the magnitudes' derivatives (a negative value's
  // magnitude moves against it).
  const ad::Fwd tie = linalg::svd_detail::shift_scale(seeded(2.0, 0), seeded(-2.0, 1), seeded(2.0, 2),
                                                      seeded(-2.0, 3), seeded(2.0, 4));
  EXPECT_EQ(tie.v, 2.0);
  const double want[5] = {0.5, -0.25, 0.125, -0.0625, 0.0625};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(tie.d[k], want[k]) << k;
  // A largest value alone carries its own derivative; zero counts as positive.
  const ad::Fwd one = linalg::svd_detail::shift_scale(seeded(1.0, 0), seeded(0.0, 1), seeded(-3.0, 2), seeded(2.0, 3),
                                                      seeded(0.5, 4));
  EXPECT_EQ(one.v, 3.0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(one.d[k], k == 2 ? -1.0 : 0.0) << k;
}

TEST(DecompositionRules, SignTransfer) {
  ad::WidthScope scope(1);
  struct Case {
    double a, b, value, slope;
  };
  for (const Case& c : std::vector<Case>{{2, 3, 2, 1},
                                         {2, -3, -2, -1},
                                         {-2, 3, 2, -1},
                                         {-2, -3, -2, 1},
                                         {0, 3, 0, 0},
                                         {2, 0, 2, 0},
                                         {-2, 0, 2, 0}}) {
    ad::Fwd a(c.a), b(c.b);
    a.d[0] = 1.0;
    b.d[0] = 7.0;  // b's derivative plays no part
    const ad::Fwd r = linalg::svd_detail::with_sign_of(a, b);
    EXPECT_EQ(r.v, c.value) << c.a << ", " << c.b;
    EXPECT_EQ(r.v, linalg::svd_detail::with_sign_of(c.a, c.b));
    EXPECT_EQ(r.d[0], c.slope) << c.a << ", " << c.b;
  }
}

}  // namespace
}  // namespace qrorb::test
