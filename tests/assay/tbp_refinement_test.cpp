// KAV_TBP's methods 2 and 3 against the test's own weighted polynomial least squares: normal
// equations in long double on the same transformed points, windows and weights, inverted by the
// same root choice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/host_fixture.h"
#include "tbp_fixture.h"

namespace qrorb::test {
namespace {

using LD = long double;
constexpr LD kUnit = 519.67L;

LD transformed(LD f) { return f <= 0.5L ? std::log(f) - std::log(0.5L) : std::log(0.5L) - std::log(1.0L - f); }

// Coefficients a(0..m-1) minimising the sum of (w_i (sum_j a_j x_i^j - y_i))^2.
std::vector<LD> least_squares(const std::vector<LD>& x, const std::vector<LD>& y, const std::vector<LD>& w, int m) {
  std::vector<std::vector<LD>> a(static_cast<std::size_t>(m), std::vector<LD>(static_cast<std::size_t>(m + 1), 0.0L));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const LD w2 = w[i] * w[i];
    for (int r = 0; r < m; ++r) {
      for (int c = 0; c < m; ++c) a[r][c] += w2 * std::pow(x[i], r + c);
      a[r][m] += w2 * std::pow(x[i], r) * y[i];
    }
  }
  for (int c = 0; c < m; ++c) {  // Gaussian elimination with partial pivoting
    int piv = c;
    for (int r = c + 1; r < m; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    std::swap(a[c], a[piv]);
    for (int r = c + 1; r < m; ++r) {
      const LD f = a[r][c] / a[c][c];
      for (int k = c; k <= m; ++k) a[r][k] -= f * a[c][k];
    }
  }
  std::vector<LD> coef(static_cast<std::size_t>(m));
  for (int r = m - 1; r >= 0; --r) {
    LD s = a[r][m];
    for (int k = r + 1; k < m; ++k) s -= a[r][k] * coef[k];
    coef[r] = s / a[r][r];
  }
  return coef;
}

// The temperature whose fitted z is zp: the line's inverse, the quadratic's root nearer the linear
// temperature, or Newton's method from it, which ends after the first step whose residual is at
// most 1e-12; a negative residual of any size ends it too, so from below a root it takes one step.
LD inverse(const std::vector<LD>& a, LD zp, LD linear) {
  if (a.size() == 2) return kUnit * (zp - a[0]) / a[1];
  if (a.size() == 3) {
    const LD d = std::sqrt(a[1] * a[1] - 4 * a[2] * (a[0] - zp));
    const LD r1 = kUnit * (d - a[1]) / (2 * a[2]), r2 = kUnit * (-a[1] - d) / (2 * a[2]);
    return std::fabs(r2 - linear) > std::fabs(r1 - linear) ? r1 : r2;
  }
  LD x = linear / kUnit;
  for (int it = 0; it < 100; ++it) {
    LD f = -zp, df = 0;
    for (std::size_t j = 0; j < a.size(); ++j) {
      f += a[j] * std::pow(x, static_cast<LD>(j));
      if (j > 0) df += static_cast<LD>(j) * a[j] * std::pow(x, static_cast<LD>(j - 1));
    }
    x -= f / df;
    if (f <= 1e-12L) break;
  }
  return kUnit * x;
}

struct Oracle {
  std::vector<LD> z, x;  // transformed fractions and reduced temperatures of the points
  LD extent;
};

// The points of a stream whose components are all present, distinct and in boiling order.
Oracle points(const TbpStream& s, double ip, double fp) {
  LD total = 0;
  for (double v : s.x) total += v;
  Oracle o;
  LD d = 0, prev = 0;
  for (std::size_t j = 0; j < s.x.size(); ++j) {
    const LD e = s.x[j] / total;
    d += j == 0 ? e / 2 : (prev + e) / 2;
    prev = e;
    o.z.push_back(transformed(d));
    o.x.push_back(s.tb[j] / kUnit);
  }
  o.extent = ip <= 100 - fp ? -std::log(ip / 100.0L) : -std::log(1 - fp / 100.0L);
  return o;
}

LD target(double pct, double ip, double fp) {
  const LD p = ip >= pct ? ip : std::min(fp, pct);
  return p > 50 ? std::log(0.5L) - std::log((100 - p) / 100) : std::log(p / 100) - std::log(0.5L);
}

const std::vector<double> kPercentages = {0.5, 5, 10, 30, 50, 70, 90, 95, 99.5};

class TbpRefinement : public HostFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The method's settings at the order of the parameter; the linear and the refined temperatures.
  TbpSettings set;
  std::vector<double> linear, t;
  void refine(const TbpStream& s, qr_int method) {
    set.method = method;
    set.nord = GetParam();
    linear = tbp_temperatures(s, kPercentages, {});
    qr_int ierr = 0;
    t = tbp_temperatures(s, kPercentages, set, &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(messages(), "");
  }
};

TEST_P(TbpRefinement, WindowedFitsAgreeWithNormalEquations) {
  const TbpStream s = light_distillate();
  refine(s, 2);
  const Oracle o = points(s, set.ip, set.fp);
  const int m = set.nord + 1;
  for (std::size_t l = 0; l < kPercentages.size(); ++l) {
    const LD zp = target(kPercentages[l], set.ip, set.fp);
    // The window grows by 1.2 until it holds m points.
    std::vector<LD> w(o.z.size());
    for (LD q = set.window;; q *= 1.2L) {
      const LD shift = zp * (q - 1 + 1 / q) / (2 * o.extent), half = (1 + q - 1 / q) / 2;
      int count = 0;
      for (std::size_t j = 0; j < w.size(); ++j) {
        w[j] = zp + shift - half <= o.z[j] && o.z[j] <= zp + shift + half ? 1 : 0;
        count += w[j] == 1;
      }
      if (count >= m) break;
    }
    const LD want = inverse(least_squares(o.x, o.z, w, m), zp, linear[l]);
    EXPECT_NEAR(t[l], static_cast<double>(want), 1e-7) << kPercentages[l] << " percent";
  }
}

TEST_P(TbpRefinement, ResampledFitAgreesWithNormalEquations) {
  const TbpStream s = twenty_components();
  refine(s, 3);

  // Fifteen points evenly spaced in z on [-(1 + extent), 1 + extent], the reduced temperature
  // interpolated linearly in z (extrapolated on the end intervals).
  const Oracle o = points(s, set.ip, set.fp);
  const LD r = 1 + o.extent;
  std::vector<LD> zq, xq;
  std::size_t k = 0;
  for (int q = 0; q < 15; ++q) {
    const LD zv = -r + q * 2 * r / 14;
    while (k + 2 < o.z.size() && zv > o.z[k + 1]) ++k;
    zq.push_back(zv);
    xq.push_back(o.x[k] + (o.x[k + 1] - o.x[k]) * (zv - o.z[k]) / (o.z[k + 1] - o.z[k]));
  }
  const std::vector<LD> a = least_squares(xq, zq, std::vector<LD>(15, 1.0L), set.nord + 1);
  for (std::size_t l = 0; l < kPercentages.size(); ++l) {
    const LD want = inverse(a, target(kPercentages[l], set.ip, set.fp), linear[l]);
    EXPECT_NEAR(t[l], static_cast<double>(want), 1e-7) << kPercentages[l] << " percent";
  }
}

// Orders 1, 2 and 3: the line's inverse, the quadratic's nearer root, Newton's method.
INSTANTIATE_TEST_SUITE_P(Orders, TbpRefinement, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace qrorb::test
