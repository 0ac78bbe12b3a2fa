// The curve-fit templates instantiated on the forward-mode type, as the derivative twins of the
// decomposition, the fit and the spline slopes use them: values bit-identical to the entry
// points, derivatives against central differences and the known derivative of a singular value.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curvefit_matrix.h"
#include "framework/blas1_fwd.h"
#include "framework/curve_fit_spline.h"
#include "framework/fwd.h"
#include "framework/svd.h"
#include "framework/svd_fit.h"
#include "qrorb/curvefit.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

using ad::Fwd;

std::vector<Fwd> seeded(const std::vector<double>& v, const std::vector<std::vector<double>>& dirs) {
  std::vector<Fwd> out(v.size());
  for (std::size_t j = 0; j < v.size(); ++j) {
    out[j].v = v[j];
    for (std::size_t i = 0; i < dirs.size(); ++i) out[j].d[i] = dirs[i][j];
  }
  return out;
}

std::vector<double> moved(const std::vector<double>& v, const std::vector<double>& dir, double h) {
  std::vector<double> r(v);
  for (std::size_t j = 0; j < r.size(); ++j) r[j] += h * dir[j];
  return r;
}

TEST(CurvefitFwd, RotationConstructionDerivativesMatchDifferences) {
  ad::WidthScope scope(2);
  for (const auto& ab :
       std::vector<std::pair<double, double>>{{3, 4}, {-3, 4}, {4, -3}, {0, 2}, {2, 0}, {1e-3, -5}}) {
    Fwd a(ab.first), b(ab.second), c, s;
    a.d[0] = 1, a.d[1] = 0, b.d[0] = 0, b.d[1] = 1;
    blas::rotg(a, b, c, s);
    double r0 = ab.first, z0 = ab.second, c0 = 0, s0 = 0;
    drotg_(&r0, &z0, &c0, &s0);
    EXPECT_EQ(a.v, r0);
    EXPECT_EQ(b.v, z0);
    EXPECT_EQ(c.v, c0);
    EXPECT_EQ(s.v, s0);
    for (int k = 0; k < 2; ++k) {
      // Differences of r, z, c and s.
      const std::vector<double> fd = directional_differences(
          [&](double t) {
            double rt = ab.first + (k == 0 ? t : 0), zt = ab.second + (k == 1 ? t : 0), ct = 0, st = 0;
            drotg_(&rt, &zt, &ct, &st);
            return std::vector<double>{rt, zt, ct, st};
          },
          1e-7);
      EXPECT_NEAR(a.d[k], fd[0], 1e-6) << ab.first << "," << ab.second;
      EXPECT_NEAR(c.d[k], fd[2], 1e-6) << ab.first << "," << ab.second;
      EXPECT_NEAR(s.d[k], fd[3], 1e-6) << ab.first << "," << ab.second;
      if (ab.first != 0.0 && ab.second != 0.0) {
        EXPECT_NEAR(b.d[k], fd[1], 1e-6 * (1 + std::fabs(fd[1])));
      }
    }
  }
}

// Runs the decomposition template on a 5 by 3 matrix with derivative directions.
struct Svd53 {
  static constexpr std::int64_t n = 5, p = 3;
  template <class T>
  static void run(std::vector<T>& x, std::vector<T>& s, std::vector<T>& u, std::vector<T>& v) {
    std::vector<T> e(p), work(n);
    s.assign(p, T(0.0));
    u.assign(n * p, T(0.0));
    v.assign(p * p, T(0.0));
    EXPECT_EQ(linalg::dsvdc(x.data(), n, n, p, s.data(), e.data(), u.data(), n, v.data(), p, work.data(),
                            std::int64_t{21}),
              0);
  }
};

TEST(CurvefitFwd, DecompositionTwinValuesAreBitIdenticalAndDerivativesCorrect) {
  const Matrix a = random_matrix(5, 3, 31);
  const std::vector<std::vector<double>> dirs = {random_matrix(5, 3, 32).a, random_matrix(5, 3, 33).a};
  ad::WidthScope scope(2);
  std::vector<Fwd> xf = seeded(a.a, dirs), sf, uf, vf;
  Svd53::run(xf, sf, uf, vf);

  std::vector<double> x = a.a, s, u, v;
  Svd53::run(x, s, u, v);
  // The entry point (double, system BLAS) gives the same bits as the forward-mode instantiation.
  for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(sf[i].v, s[i]);
  for (std::size_t i = 0; i < u.size(); ++i) EXPECT_EQ(uf[i].v, u[i]);
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(vf[i].v, v[i]);

  for (std::size_t k = 0; k < dirs.size(); ++k) {
    // Differences of s, then u, then v.
    const std::vector<double> fd = directional_differences(
        [&](double t) {
          std::vector<double> xt = moved(a.a, dirs[k], t), st, ut, vt;
          Svd53::run(xt, st, ut, vt);
          st.insert(st.end(), ut.begin(), ut.end());
          st.insert(st.end(), vt.begin(), vt.end());
          return st;
        },
        1e-6);
    const std::size_t u_at = s.size(), v_at = s.size() + u.size();
    for (std::size_t i = 0; i < 3; ++i) {
      // d sigma_i = u_i^T dA v_i for distinct singular values.
      double oracle = 0.0;
      for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 3; ++c) oracle += u[r + 5 * i] * dirs[k][r + 5 * c] * v[c + 3 * i];
      EXPECT_NEAR(sf[i].d[k], oracle, 1e-12) << "value " << i;
      EXPECT_NEAR(sf[i].d[k], fd[i], 1e-7) << "value " << i;
    }
    for (std::size_t i = 0; i < u.size(); ++i) EXPECT_NEAR(uf[i].d[k], fd[u_at + i], 1e-6) << i;
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(vf[i].d[k], fd[v_at + i], 1e-6) << i;
  }
}

TEST(CurvefitFwd, FitTwinValuesAreBitIdenticalAndDerivativesMatchDifferences) {
  const std::vector<double> x = {0, 10, 20, 30, 50, 70, 90, 95, 100};
  const std::vector<double> y = {310, 372, 415, 452, 518, 590, 672, 705, 741};
  const std::vector<double> wt(9, 1.0);
  constexpr std::int64_t kMaxData = 12, kMaxParam = 6, kMa = 4;
  // Direction 1 moves the abscissae, direction 2 the ordinates.
  const std::vector<std::vector<double>> dx = {{0.1, -0.2, 0.3, 0, 0.5, -0.1, 0.2, 0.1, -0.4},
                                               std::vector<double>(9, 0.0)};
  const std::vector<std::vector<double>> dy = {std::vector<double>(9, 0.0), {1, -2, 0.5, 3, -1, 2, 0, 1, -0.5}};

  auto base = [&](const std::vector<double>& xx, const std::vector<double>& yy, double& chisq) {
    std::vector<double> a(kMa), u(kMaxData * kMaxParam), v(kMaxParam * kMaxParam), s(kMaxParam), af(kMaxParam),
        b(kMaxData), e(kMaxParam);
    const qr_int nd = 9, ma = kMa, md = kMaxData, mp = kMaxParam;
    const double tol = 1e-5;
    qr_int ierr = 0;
    chisq = 0.0;
    KAV_SVDFIT(xx.data(), yy.data(), wt.data(), &nd, a.data(), &ma, u.data(), v.data(), s.data(), af.data(), b.data(),
               nullptr, e.data(), &md, &mp, nullptr, &tol, &chisq, &ierr);
    EXPECT_EQ(ierr, 0);
    return a;
  };

  ad::WidthScope scope(2);
  std::vector<Fwd> xf = seeded(x, dx), yf = seeded(y, dy), wf = seeded(wt, {}), a(kMa), u(kMaxData * kMaxParam),
                   v(kMaxParam * kMaxParam), s(kMaxParam), af(kMaxParam), b(kMaxData), e(kMaxParam);
  double chisq = 0.0;
  std::int64_t ierr = 0;
  curvefit::svd_fit(xf.data(), yf.data(), wf.data(), 9, a.data(), kMa, u.data(), v.data(), s.data(), af.data(),
                    b.data(), e.data(), curvefit::FitLimits{kMaxData, kMaxParam}, 1e-5, chisq, ierr);
  double chi = 0.0;
  const std::vector<double> a0 = base(x, y, chi);
  for (std::size_t j = 0; j < kMa; ++j) EXPECT_EQ(a[j].v, a0[j]) << j;
  EXPECT_EQ(chisq, chi);

  for (std::size_t k = 0; k < 2; ++k) {
    // Differences of the coefficients. The Vandermonde basis on 0..100 is ill-conditioned:
    // differences need a wide step.
    const std::vector<double> fds = directional_differences(
        [&](double t) {
          double c = 0.0;
          return base(moved(x, dx[k], t), moved(y, dy[k], t), c);
        },
        1e-3);
    for (std::size_t j = 0; j < kMa; ++j) {
      const double fd = fds[j];
      EXPECT_NEAR(a[j].d[k], fd, 1e-6 * (std::fabs(fd) + std::pow(1e-2, j))) << "coefficient " << j << " dir " << k;
    }
  }
}

TEST(CurvefitFwd, SplineSlopesTwinWithActiveValuesAndKnots) {
  const std::vector<double> x = {0, 10, 20, 30, 50, 70, 90, 95, 100};
  const std::vector<double> f = {310, 372, 415, 452, 518, 590, 672, 705, 741};
  const std::vector<std::vector<double>> df = {{1, 0, -1, 2, 0, 1, 0, -2, 1}, std::vector<double>(9, 0.0)};
  const std::vector<std::vector<double>> dx = {std::vector<double>(9, 0.0),
                                               {0, 0.5, -0.3, 0.2, 0, 0.4, -0.1, 0.2, 0}};
  auto base = [&](const std::vector<double>& xx, const std::vector<double>& ff, double at) {
    std::vector<double> d(9), w(27);
    const qr_int n = 9;
    double yy = 0.0;
    KAV_SPLINE(&n, xx.data(), ff.data(), d.data(), w.data(), &at, &yy);
    return yy;
  };
  ad::WidthScope scope(2);
  const std::vector<Fwd> xf = seeded(x, dx), ff = seeded(f, df);
  for (double at : {-5.0, 4.0, 42.0, 93.0, 120.0}) {
    std::vector<Fwd> d(9), w(27);
    // Knots active (both kinds active) and knots constant (values active only) give the same values.
    const Fwd y = curvefit::spline(std::int64_t{9}, xf.data(), ff.data(), d.data(), w.data(), Fwd(at));
    std::vector<Fwd> d2(9), w2(27);
    const Fwd y2 = curvefit::spline(std::int64_t{9}, x.data(), ff.data(), d2.data(), w2.data(), Fwd(at));
    EXPECT_EQ(y.v, base(x, f, at));
    EXPECT_EQ(y2.v, y.v);
    EXPECT_EQ(y2.d[0], y.d[0]);
    for (std::size_t k = 0; k < 2; ++k) {
      const double fd = directional_differences(
          [&](double t) { return std::vector<double>{base(moved(x, dx[k], t), moved(f, df[k], t), at)}; }, 1e-6)[0];
      EXPECT_NEAR(y.d[k], fd, 1e-6 * (1 + std::fabs(fd))) << "x=" << at << " dir " << k;
    }
  }
}

}  // namespace
}  // namespace qrorb::test
