// Weighted least-squares polynomial fit by singular value decomposition, its basis and its
// truncated back-substitution, and the error boxes on standard output.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "curvefit_matrix.h"
#include "qrorb/curvefit.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// The caller's arrays of a fit, sized by the two limits.
struct Fit {
  qr_int max_data, max_param;
  std::vector<double> x, y, wt, a, u, v, s, afunc, b, e;
  double chisq = 0.0, tol = 1e-12;
  qr_int ierr = 0;

  Fit(qr_int md, qr_int mp)
      : max_data(md),
        max_param(mp),
        a(static_cast<std::size_t>(mp), -555.0),
        u(static_cast<std::size_t>(md * mp)),
        v(static_cast<std::size_t>(mp * mp)),
        s(static_cast<std::size_t>(mp)),
        afunc(static_cast<std::size_t>(mp)),
        b(static_cast<std::size_t>(md)),
        e(static_cast<std::size_t>(mp)) {}

  void point(double xi, double yi, double wi = 1.0) {
    x.push_back(xi);
    y.push_back(yi);
    wt.push_back(wi);
  }

  void run(qr_int ma, qr_int ndata = -1) {
    if (ndata < 0) ndata = static_cast<qr_int>(x.size());
    // Room for an oversized request: the routine must not read or write past the limits.
    x.resize(std::max<std::size_t>(x.size(), 1)), y.resize(x.size()), wt.resize(x.size());
    KAV_SVDFIT(x.data(), y.data(), wt.data(), &ndata, a.data(), &ma, u.data(), v.data(), s.data(), afunc.data(),
               b.data(), nullptr, e.data(), &max_data, &max_param, nullptr, &tol, &chisq, &ierr);
  }
};

double poly(const std::vector<double>& c, double x) {
  double r = 0.0;
  for (std::size_t j = c.size(); j-- > 0;) r = r * x + c[j];
  return r;
}

// Weighted least squares by the normal equations in long double: an independent solution for
// well-conditioned bases.
std::vector<double> normal_equations(const Fit& f, std::size_t ma) {
  std::vector<long double> m(ma * ma, 0.0L), r(ma, 0.0L);
  for (std::size_t i = 0; i < f.x.size(); ++i) {
    const long double w2 = static_cast<long double>(f.wt[i]) * f.wt[i];
    for (std::size_t j = 0; j < ma; ++j) {
      const long double pj = std::pow(static_cast<long double>(f.x[i]), static_cast<int>(j));
      r[j] += w2 * pj * f.y[i];
      for (std::size_t k = 0; k < ma; ++k)
        m[j + k * ma] += w2 * pj * std::pow(static_cast<long double>(f.x[i]), static_cast<int>(k));
    }
  }
  // Gaussian elimination with partial pivoting.
  for (std::size_t c = 0; c < ma; ++c) {
    std::size_t piv = c;
    for (std::size_t i = c + 1; i < ma; ++i)
      if (std::fabs(m[i + c * ma]) > std::fabs(m[piv + c * ma])) piv = i;
    for (std::size_t k = 0; k < ma; ++k) std::swap(m[c + k * ma], m[piv + k * ma]);
    std::swap(r[c], r[piv]);
    for (std::size_t i = c + 1; i < ma; ++i) {
      const long double q = m[i + c * ma] / m[c + c * ma];
      for (std::size_t k = c; k < ma; ++k) m[i + k * ma] -= q * m[c + k * ma];
      r[i] -= q * r[c];
    }
  }
  std::vector<double> a(ma);
  for (std::size_t c = ma; c-- > 0;) {
    long double t = r[c];
    for (std::size_t k = c + 1; k < ma; ++k) t -= m[c + k * ma] * a[k];
    a[c] = static_cast<double>(t / m[c + c * ma]);
  }
  return a;
}

class CurvefitSvdfit : public HostFixture {};

TEST_F(CurvefitSvdfit, RecoversAKnownPolynomialFromExactData) {
  const std::vector<double> c = {350.0, 4.5, -0.02, 3e-4};
  Fit f(30, 6);
  for (int i = 0; i <= 20; ++i) f.point(5.0 * i, poly(c, 5.0 * i));
  f.run(4);
  EXPECT_EQ(f.ierr, 0);
  for (std::size_t j = 0; j < c.size(); ++j) EXPECT_NEAR(f.a[j], c[j], 1e-9 * std::fabs(c[j])) << j;
  EXPECT_LT(f.chisq, 1e-18 * 350.0 * 350.0 * 21);
  EXPECT_EQ(f.a[4], -555.0);  // beyond MA nothing is written
  EXPECT_EQ(captured(kStdout), "");
}

TEST_F(CurvefitSvdfit, AgreesWithAnIndependentWeightedLeastSquaresSolution) {
  Fit f(40, 5);
  for (int i = 0; i < 25; ++i) {
    const double xi = -1.0 + i / 12.0;
    f.point(xi, std::cos(3.0 * xi) + 0.1 * std::sin(40.0 * xi), 0.5 + (i % 4) * 0.75);
  }
  f.run(5);
  ASSERT_EQ(f.ierr, 0);
  const std::vector<double> ref = normal_equations(f, 5);
  for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(f.a[j], ref[j], 1e-12) << j;
  // CHISQ came in as 0: the weighted residual sum of squares of the fitted curve.
  double chisq = 0.0;
  for (std::size_t i = 0; i < f.x.size(); ++i) {
    const double r = (f.y[i] - poly(std::vector<double>(f.a.begin(), f.a.begin() + 5), f.x[i])) * f.wt[i];
    chisq += r * r;
  }
  EXPECT_NEAR(f.chisq, chisq, 1e-13 * chisq);
  EXPECT_GT(f.chisq, 0.0);
}

TEST_F(CurvefitSvdfit, ChisqIsComputedOnlyWhenItComesInAsZero) {
  for (double in : {1.0, -3.0, 1e-300}) {
    Fit f(10, 3);
    for (int i = 0; i < 6; ++i) f.point(i, i * i % 5);
    f.chisq = in;
    f.run(2);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.chisq, in);
    EXPECT_NE(f.a[0], -555.0);
  }
}

TEST_F(CurvefitSvdfit, PointsOfWeightZeroDoNotCount) {
  Fit with(20, 4), without(20, 4);
  for (int i = 0; i < 9; ++i) {
    const double xi = 0.5 * i, yi = 2.0 - xi + 0.3 * std::sin(5.0 * xi);
    with.point(xi, yi);
    without.point(xi, yi);
    if (i == 4) with.point(1.7, 1e6, 0.0);  // a wild outlier switched off by its weight
  }
  with.run(3);
  without.run(3);
  for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(with.a[j], without.a[j], 1e-12) << j;
  EXPECT_NEAR(with.chisq, without.chisq, 1e-12);
}

// Fewer distinct abscissae than coefficients: the negligible singular value is dropped and A is
// the minimum-norm coefficient vector among those that fit best.
TEST_F(CurvefitSvdfit, RankDeficientBasisGivesTheMinimumNormSolution) {
  Fit f(10, 3);
  for (double yi : {2.0, 2.2, 1.9}) f.point(1.0, yi);
  for (double yi : {5.0, 4.6}) f.point(2.0, yi);
  f.tol = 1e-5;
  f.run(3);
  ASSERT_EQ(f.ierr, 0);
  EXPECT_LT(f.s[2], 1e-5 * f.s[0]);
  // Best fit hits the mean at each abscissa; the minimum-norm one is R^T (R R^T)^-1 ybar with
  // R the two distinct basis rows.
  const double r1[3] = {1, 1, 1}, r2[3] = {1, 2, 4};
  const double y1 = (2.0 + 2.2 + 1.9) / 3.0, y2 = (5.0 + 4.6) / 2.0;
  const double g11 = 3, g12 = 7, g22 = 21, det = g11 * g22 - g12 * g12;
  const double z1 = (g22 * y1 - g12 * y2) / det, z2 = (g11 * y2 - g12 * y1) / det;
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(f.a[static_cast<std::size_t>(j)], r1[j] * z1 + r2[j] * z2, 1e-12) << j;
}

TEST_F(CurvefitSvdfit, SizeLimitsAreReportedOnStandardOutputWithTheLimit) {
  struct Case {
    qr_int ndata, ma;
    const char* line;
  };
  const Case cases[] = {
      {6, 3, "       TBP SVD called with parameter ,MAX_DATA (  5) exceeded."},
      {6, 9, "       TBP SVD called with parameter ,MAX_DATA (  5) exceeded."},  // the data check first
      {5, 5, "       TBP SVD called with parameter ,MAX_PARAM (  4) exceeded."},
  };
  for (const auto& c : cases) {
    clear(kStdout);
    Fit f(5, 4);
    for (int i = 0; i < 9; ++i) f.point(i, i);
    f.ierr = 2;
    f.chisq = 0.0;
    f.run(c.ma, c.ndata);
    EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "", c.line, "",
                       "     +--------------------------------------------------+"}),
                captured(kStdout));
    EXPECT_EQ(f.ierr, 3);
    EXPECT_EQ(f.a, std::vector<double>(4, -555.0));
    EXPECT_EQ(f.chisq, 0.0);
    EXPECT_EQ(messages(), "");
  }
}

TEST_F(CurvefitSvdfit, FailedDecompositionIsReportedAndLeavesTheResultsAlone) {
  Fit f(10, 4);
  for (int i = 0; i < 6; ++i) f.point(i, 1.0 + i);
  f.x[3] = std::numeric_limits<double>::quiet_NaN();
  f.chisq = 0.0;
  f.run(3);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       SVDFIT: Info from LINPACK DSVDC:  3", "",
                     "     +--------------------------------------------------+"}),
              captured(kStdout));
  EXPECT_EQ(f.ierr, 1);
  EXPECT_EQ(f.a, std::vector<double>(4, -555.0));
  EXPECT_EQ(f.chisq, 0.0);
}

TEST(CurvefitSvdsolve, SingularValuesAtTheCutOffAreDropped) {
  // U and V the identity: A(j) = B(j) / S(j) for every value kept.
  const std::vector<double> s = {2.0, 1.0}, u = {1, 0, 0, 1}, v = {1, 0, 0, 1}, b = {4.0, 3.0};
  const qr_int n = 2, p = 2, ld = 2;
  struct Case {
    double tol;
    std::vector<double> a;
  };
  for (const Case& c : {Case{0.5, {2.0, 0.0}}, Case{0.49999, {2.0, 3.0}}, Case{1.0, {0.0, 0.0}}}) {
    std::vector<double> a = {-1.0, -1.0};
    KAV_SVDSOLVE(&n, &p, s.data(), u.data(), &ld, v.data(), &ld, &c.tol, b.data(), a.data());
    EXPECT_EQ(a, c.a) << "tol " << c.tol;
  }
}

TEST(CurvefitSvdpoly, PowersOfTheAbscissaWithTheFirstAlwaysWritten) {
  std::vector<double> p(5, -1.0);
  const double xx = -2.0;
  for (qr_int np : {qr_int{0}, qr_int{-3}}) {
    KAV_SVDPOLY(&xx, p.data(), &np);
    EXPECT_EQ(p, (std::vector<double>{1.0, -1.0, -1.0, -1.0, -1.0}));
  }
  const qr_int four = 4;
  KAV_SVDPOLY(&xx, p.data(), &four);
  EXPECT_EQ(p, (std::vector<double>{1.0, -2.0, 4.0, -8.0, -1.0}));
}

}  // namespace
}  // namespace qrorb::test
