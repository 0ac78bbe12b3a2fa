// G_DSVDC as the fit's twin calls it (job 21, u in the matrix's own array): values bit-identical
// with DSVDC, derivatives of distinct singular values equal to u_i^T dX v_i, those of u and v
// against central differences, and the failure after 30 sweeps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/curvefit_matrix.h"
#include "models/assay/svd_twins.h"
#include "qrorb/curvefit.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

struct Decomposition {
  std::vector<double> x, s, e, v, work;  // x holds u on return
  qr_int info = -1;
};

// The matrix and the other arrays at the sizes DSVDC writes.
Decomposition sized(const Matrix& a) {
  Decomposition d;
  const qr_int n = a.rows, p = a.cols;
  d.x = a.a;
  d.s.assign(static_cast<std::size_t>(std::min(n + 1, p)), 0.0);
  d.e.assign(static_cast<std::size_t>(p), 0.0);
  d.v.assign(static_cast<std::size_t>(p * p), 0.0);
  d.work.assign(static_cast<std::size_t>(n), 0.0);
  return d;
}

Decomposition decompose(const Matrix& a) {
  Decomposition d = sized(a);
  const qr_int n = a.rows, p = a.cols, job = 21;
  DSVDC(d.x.data(), &n, &n, &p, d.s.data(), d.e.data(), d.x.data(), &n, d.v.data(), &p, d.work.data(), &job, &d.info);
  return d;
}

// The twin along the directions dirs (each an n by p matrix); derivatives with one row per direction.
struct TwinDecomposition {
  Decomposition d;
  std::vector<double> gx, gs, ge, gv, gwork;
  qr_int ld;
};

TwinDecomposition decompose_twin(const Matrix& a, const std::vector<std::vector<double>>& dirs) {
  TwinDecomposition t;
  t.d = sized(a);
  Decomposition& d = t.d;
  const qr_int n = a.rows, p = a.cols, job = 21, g_p = static_cast<qr_int>(dirs.size());
  t.ld = g_p + 1;
  const auto ld = static_cast<std::size_t>(t.ld);
  t.gx.assign(d.x.size() * ld, 0.0);
  for (std::size_t j = 0; j < d.x.size(); ++j)
    for (std::size_t k = 0; k < dirs.size(); ++k) t.gx[k + j * ld] = dirs[k][j];
  t.gs.assign(d.s.size() * ld, 0.0);
  t.ge.assign(d.e.size() * ld, 0.0);
  t.gv.assign(d.v.size() * ld, 0.0);
  t.gwork.assign(d.work.size() * ld, 0.0);
  G_DSVDC(&g_p, d.x.data(), t.gx.data(), &t.ld, &n, &n, &p, d.s.data(), t.gs.data(), &t.ld, d.e.data(), t.ge.data(),
          &t.ld, d.x.data(), t.gx.data(), &t.ld, &n, d.v.data(), t.gv.data(), &t.ld, &p, d.work.data(),
          t.gwork.data(), &t.ld, &job, &d.info);
  return t;
}

void expect_same_bits(const Decomposition& a, const Decomposition& b) {
  EXPECT_EQ(a.info, b.info);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.s, b.s);
  EXPECT_EQ(a.e, b.e);
  EXPECT_EQ(a.v, b.v);
  EXPECT_EQ(a.work, b.work);
}

TEST(DecompositionTwin, ValuesBitIdenticalAndDerivativesAgainstOracles) {
  for (const auto& shape : std::vector<std::pair<qr_int, qr_int>>{{15, 3}, {5, 3}, {4, 4}, {3, 5}}) {
    const qr_int rows = shape.first, cols = shape.second;  // named copies: lambdas below capture them
    const Matrix a = random_matrix(rows, cols, static_cast<unsigned>(7 * rows + cols));
    const std::vector<std::vector<double>> dirs = {random_matrix(rows, cols, 101).a, random_matrix(rows, cols, 102).a,
                                                   random_matrix(rows, cols, 103).a};
    const Decomposition base = decompose(a);
    ASSERT_EQ(base.info, 0);
    const TwinDecomposition twin = decompose_twin(a, dirs);
    expect_same_bits(twin.d, base);

    const auto ld = static_cast<std::size_t>(twin.ld);
    const std::size_t k_values = static_cast<std::size_t>(std::min(rows, cols));
    for (std::size_t k = 0; k < dirs.size(); ++k) {
      // d sigma_i = u_i^T dX v_i for the distinct singular values.
      for (std::size_t i = 0; i < k_values; ++i) {
        double oracle = 0.0;
        for (qr_int r = 0; r < rows; ++r)
          for (qr_int c = 0; c < cols; ++c)
            oracle += base.x[static_cast<std::size_t>(r) + i * static_cast<std::size_t>(rows)] *
                      dirs[k][static_cast<std::size_t>(r + c * rows)] *
                      base.v[static_cast<std::size_t>(c) + i * static_cast<std::size_t>(cols)];
        EXPECT_NEAR(twin.gs[k + i * ld], oracle, 1e-8) << rows << "x" << cols << " value " << i;
      }
      // u (the first min(n, p) columns of x) and v against central differences.
      const std::vector<double> fd = directional_differences(
          [&](double h) {
            Matrix moved = a;
            for (std::size_t j = 0; j < moved.a.size(); ++j) moved.a[j] += h * dirs[k][j];
            const Decomposition m = decompose(moved);
            std::vector<double> out(m.x.begin(), m.x.begin() + static_cast<std::ptrdiff_t>(rows * k_values));
            out.insert(out.end(), m.v.begin(), m.v.end());
            return out;
          },
          1e-6);
      const std::size_t nu = static_cast<std::size_t>(rows) * k_values;
      for (std::size_t j = 0; j < nu; ++j) EXPECT_NEAR(twin.gx[k + j * ld], fd[j], 1e-6) << "u element " << j;
      for (std::size_t j = 0; j < base.v.size(); ++j)
        EXPECT_NEAR(twin.gv[k + j * ld], fd[nu + j], 1e-6) << "v element " << j;
    }
  }
}

TEST(DecompositionTwin, ZeroFirstColumn) {
  // The first column is zero: its reflection is skipped and one singular value is 0; directions
  // that keep the column zero keep that value 0 and move the others by u_i^T dX v_i.
  Matrix a = random_matrix(6, 3, 11);
  for (int r = 0; r < 6; ++r) a(r, 0) = 0.0;
  std::vector<double> dir = random_matrix(6, 3, 12).a;
  for (int r = 0; r < 6; ++r) dir[static_cast<std::size_t>(r)] = 0.0;
  const Decomposition base = decompose(a);
  const TwinDecomposition twin = decompose_twin(a, {dir});
  expect_same_bits(twin.d, base);
  EXPECT_EQ(base.s[2], 0.0);
  EXPECT_EQ(twin.gs[2 * static_cast<std::size_t>(twin.ld)], 0.0);
  for (std::size_t i = 0; i < 2; ++i) {
    double oracle = 0.0;
    for (std::size_t r = 0; r < 6; ++r)
      for (std::size_t c = 0; c < 3; ++c) oracle += base.x[r + 6 * i] * dir[r + 6 * c] * base.v[c + 3 * i];
    EXPECT_NEAR(twin.gs[i * static_cast<std::size_t>(twin.ld)], oracle, 1e-8) << i;
  }
}

TEST(DecompositionTwin, ThirtySweepsWithoutConvergenceGiveTheOrder) {
  // A matrix of NaNs never passes a negligibility test: after 30 sweeps info is m = min(p, n + 1).
  Matrix a(5, 3);
  for (double& v : a.a) v = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(decompose(a).info, 3);
  EXPECT_EQ(decompose_twin(a, {random_matrix(5, 3, 5).a}).d.info, 3);
}

}  // namespace
}  // namespace qrorb::test
