// Singular value decomposition through the DSVDC entry point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curvefit_matrix.h"
#include "qrorb/curvefit.h"

namespace qrorb::test {
namespace {

struct Decomposition {
  std::int64_t n, p, ncu;
  std::vector<double> s, e, u, v;
  qr_int info = -1;
};

// Runs DSVDC on a copy of a, with leading dimensions larger than the matrix to catch
// indexing by the wrong one.
Decomposition decompose(const Matrix& a, qr_int job, bool u_in_x = false) {
  Decomposition d{a.rows, a.cols, 0, {}, {}, {}, {}};
  const qr_int n = a.rows, p = a.cols, ldx = n + 2, ldv = p + 1;
  const std::int64_t jobu = (job % 100) / 10;
  d.ncu = jobu == 0 ? 0 : (jobu == 1 ? n : std::min(n, p));
  std::vector<double> x(static_cast<std::size_t>(ldx * std::max<qr_int>(p, n)), -777.0);
  for (qr_int j = 0; j < p; ++j)
    for (qr_int i = 0; i < n; ++i) x[static_cast<std::size_t>(i + j * ldx)] = a(i, j);
  d.s.assign(static_cast<std::size_t>(std::max<qr_int>(1, std::min(n + 1, p))), -777.0);
  d.e.assign(static_cast<std::size_t>(std::max<qr_int>(1, p)), -777.0);
  std::vector<double> u(static_cast<std::size_t>(ldx * std::max<qr_int>(1, n)), -777.0);
  std::vector<double> v(static_cast<std::size_t>(ldv * std::max<qr_int>(1, p)), -777.0);
  std::vector<double> work(static_cast<std::size_t>(std::max<qr_int>(1, n)), -777.0);
  double* uu = u_in_x ? x.data() : u.data();
  DSVDC(x.data(), &ldx, &n, &p, d.s.data(), d.e.data(), uu, &ldx, v.data(), &ldv, work.data(), &job, &d.info);
  // Compact copies with leading dimensions n and p.
  for (qr_int j = 0; j < d.ncu; ++j)
    for (qr_int i = 0; i < n; ++i) d.u.push_back(uu[i + j * ldx]);
  if (job % 10 != 0)
    for (qr_int j = 0; j < p; ++j)
      for (qr_int i = 0; i < p; ++i) d.v.push_back(v[static_cast<std::size_t>(i + j * ldv)]);
  return d;
}

struct Shape {
  std::string name;
  Matrix a;
  std::int64_t rank;
};

std::vector<Shape> shapes() {
  return {
      {"square random", random_matrix(6, 6, 11), 6},
      {"tall random", random_matrix(12, 4, 12), 4},
      {"wide random", random_matrix(3, 7, 13), 3},
      {"tall rank 2", rank_deficient(9, 5, 2, 14), 2},
      {"wide rank 2", rank_deficient(4, 8, 2, 15), 2},
      {"square rank 3", rank_deficient(7, 7, 3, 16), 3},
      {"one row", random_matrix(1, 5, 17), 1},
      {"one column", random_matrix(6, 1, 18), 1},
      {"one by one", random_matrix(1, 1, 19), 1},
      {"n = p - 1", random_matrix(4, 5, 20), 4},
      {"zero", Matrix(4, 3), 0},
  };
}

double largest(const std::vector<double>& s) { return s.empty() ? 0.0 : std::max(1.0, s.front()); }

// Columns 0..k-1 of an r-row compact matrix are orthonormal.
void expect_orthonormal(const std::vector<double>& q, std::int64_t r, std::int64_t k, const std::string& what) {
  for (std::int64_t a = 0; a < k; ++a)
    for (std::int64_t b = 0; b < k; ++b) {
      double dot = 0.0;
      for (std::int64_t i = 0; i < r; ++i)
        dot += q[static_cast<std::size_t>(i + a * r)] * q[static_cast<std::size_t>(i + b * r)];
      EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-13) << what << " columns " << a << "," << b;
    }
}

TEST(CurvefitSvd, FactorsEveryShapeAgainstAnIndependentReference) {
  for (const auto& sh : shapes()) {
    for (qr_int job : {qr_int{11}, qr_int{21}}) {
      SCOPED_TRACE(sh.name + " job " + std::to_string(job));
      const Decomposition d = decompose(sh.a, job);
      const std::int64_t n = d.n, p = d.p, k = std::min(n, p);
      ASSERT_EQ(d.info, 0);
      const std::vector<double> ref = reference_singular_values(sh.a);
      const double scale = largest(ref);
      for (std::int64_t i = 0; i < k; ++i) {
        EXPECT_GE(d.s[static_cast<std::size_t>(i)], 0.0);
        if (i > 0) {
          EXPECT_GE(d.s[static_cast<std::size_t>(i - 1)], d.s[static_cast<std::size_t>(i)]);
        }
        EXPECT_NEAR(d.s[static_cast<std::size_t>(i)], ref[static_cast<std::size_t>(i)], 1e-13 * scale)
            << "value " << i;
      }
      // Values beyond the rank are at rounding level.
      for (std::int64_t i = sh.rank; i < k; ++i) EXPECT_LT(d.s[static_cast<std::size_t>(i)], 1e-14 * scale);
      expect_orthonormal(d.u, n, d.ncu, "U");
      expect_orthonormal(d.v, p, p, "V");
      for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < p; ++j) {
          double r = 0.0;
          for (std::int64_t l = 0; l < k; ++l)
            r += d.u[static_cast<std::size_t>(i + l * n)] * d.s[static_cast<std::size_t>(l)] *
                 d.v[static_cast<std::size_t>(j + l * p)];
          EXPECT_NEAR(r, sh.a(i, j), 1e-13 * scale) << "element " << i << "," << j;
        }
    }
  }
}

TEST(CurvefitSvd, JobDigitsSelectTheVectorsWithoutChangingTheValues) {
  const Matrix a = random_matrix(7, 4, 21);
  const Decomposition full = decompose(a, 11);
  for (qr_int job : {qr_int{0}, qr_int{1}, qr_int{10}, qr_int{20}, qr_int{21}, qr_int{121}}) {
    const Decomposition d = decompose(a, job);
    EXPECT_EQ(d.info, 0) << job;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(d.s[i], full.s[i]) << "job " << job;
  }
  // The first min(n, p) left vectors do not depend on how many are asked for.
  const Decomposition thin = decompose(a, 21);
  for (std::size_t i = 0; i < thin.u.size(); ++i) EXPECT_EQ(thin.u[i], full.u[i]);
  EXPECT_EQ(thin.v, full.v);
}

TEST(CurvefitSvd, LeftVectorsMayOverwriteTheMatrix) {
  for (const auto& sh : shapes()) {
    const Decomposition apart = decompose(sh.a, 21);
    const Decomposition shared = decompose(sh.a, 21, true);
    EXPECT_EQ(shared.info, 0) << sh.name;
    EXPECT_EQ(shared.s, apart.s) << sh.name;
    EXPECT_EQ(shared.u, apart.u) << sh.name;
    EXPECT_EQ(shared.v, apart.v) << sh.name;
  }
}

TEST(CurvefitSvd, RepeatedAndGradedValuesConverge) {
  // Orthogonal columns of equal norm (repeated values) and a strongly graded diagonal.
  Matrix eq(5, 3);
  eq(0, 0) = 2.0, eq(1, 1) = 2.0, eq(2, 2) = 2.0;
  Matrix graded(4, 4);
  for (int i = 0; i < 4; ++i) graded(i, i) = std::pow(1e-5, i);
  for (int i = 0; i < 3; ++i) graded(i, i + 1) = 1.0;
  for (const Matrix* m : {&eq, &graded}) {
    const Decomposition d = decompose(*m, 11);
    EXPECT_EQ(d.info, 0);
    const auto ref = reference_singular_values(*m);
    for (std::size_t i = 0; i < ref.size(); ++i) EXPECT_NEAR(d.s[i], ref[i], 1e-14 * ref[0]) << i;
  }
}

// A value that never converges stops after 30 sweeps with the index of the value being worked
// on, instead of iterating for ever.
TEST(CurvefitSvd, NonConvergenceReportsTheIndexOfTheValue) {
  Matrix a = random_matrix(4, 3, 22);
  a(2, 1) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(decompose(a, 21).info, 3);
  // Wide: the bidiagonal has one row more than U has columns; no rotation may reach beyond them.
  Matrix w = random_matrix(3, 5, 23);
  w(1, 3) = std::numeric_limits<double>::quiet_NaN();
  for (qr_int job : {qr_int{11}, qr_int{21}}) EXPECT_EQ(decompose(w, job).info, 4) << job;
}

TEST(CurvefitSvd, EmptyMatrixHasNoValuesAndIdentityVectors) {
  const Decomposition d = decompose(Matrix(0, 3), 11);
  EXPECT_EQ(d.info, 0);
  EXPECT_EQ(d.v, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace qrorb::test
