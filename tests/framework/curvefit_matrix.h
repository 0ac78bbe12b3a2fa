// Small dense-matrix helpers for the curve-fit tests: column-major matrices, random and
// rank-deficient fixtures, and an independent reference for singular values (one-sided Jacobi).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace qrorb::test {

struct Matrix {
  std::int64_t rows = 0, cols = 0;
  std::vector<double> a;  // column-major, leading dimension = rows
  Matrix() = default;
  Matrix(std::int64_t r, std::int64_t c) : rows(r), cols(c), a(static_cast<std::size_t>(r * c), 0.0) {}
  double& operator()(std::int64_t i, std::int64_t j) { return a[static_cast<std::size_t>(i + j * rows)]; }
  double operator()(std::int64_t i, std::int64_t j) const { return a[static_cast<std::size_t>(i + j * rows)]; }
};

inline Matrix random_matrix(std::int64_t r, std::int64_t c, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  Matrix m(r, c);
  for (auto& v : m.a) v = dist(gen);
  return m;
}

inline Matrix product(const Matrix& x, const Matrix& y) {
  Matrix z(x.rows, y.cols);
  for (std::int64_t i = 0; i < x.rows; ++i)
    for (std::int64_t j = 0; j < y.cols; ++j) {
      long double s = 0.0L;
      for (std::int64_t k = 0; k < x.cols; ++k) s += static_cast<long double>(x(i, k)) * y(k, j);
      z(i, j) = static_cast<double>(s);
    }
  return z;
}

inline Matrix transpose(const Matrix& x) {
  Matrix t(x.cols, x.rows);
  for (std::int64_t i = 0; i < x.rows; ++i)
    for (std::int64_t j = 0; j < x.cols; ++j) t(j, i) = x(i, j);
  return t;
}

// A random r by c matrix of the given rank.
inline Matrix rank_deficient(std::int64_t r, std::int64_t c, std::int64_t rank, unsigned seed) {
  return product(random_matrix(r, rank, seed), random_matrix(rank, c, seed + 1));
}

// Singular values in decreasing order by one-sided Jacobi rotations on the columns of the
// taller orientation, in long double.
inline std::vector<double> reference_singular_values(const Matrix& in) {
  const Matrix m = in.rows >= in.cols ? in : transpose(in);
  const std::int64_t r = m.rows, c = m.cols;
  std::vector<long double> w(m.a.begin(), m.a.end());
  auto at = [&](std::int64_t i, std::int64_t j) -> long double& { return w[static_cast<std::size_t>(i + j * r)]; };
  for (int sweep = 0; sweep < 100; ++sweep) {
    bool rotated = false;
    for (std::int64_t p = 0; p < c; ++p)
      for (std::int64_t q = p + 1; q < c; ++q) {
        long double alpha = 0, beta = 0, gamma = 0;
        for (std::int64_t i = 0; i < r; ++i) {
          alpha += at(i, p) * at(i, p);
          beta += at(i, q) * at(i, q);
          gamma += at(i, p) * at(i, q);
        }
        if (gamma == 0 || std::fabs(gamma) <= 1e-19L * std::sqrt(alpha * beta)) continue;
        rotated = true;
        const long double zeta = (beta - alpha) / (2 * gamma);
        const long double t = (zeta >= 0 ? 1 : -1) / (std::fabs(zeta) + std::sqrt(1 + zeta * zeta));
        const long double cs = 1 / std::sqrt(1 + t * t), sn = cs * t;
        for (std::int64_t i = 0; i < r; ++i) {
          const long double xp = at(i, p), xq = at(i, q);
          at(i, p) = cs * xp - sn * xq;
          at(i, q) = sn * xp + cs * xq;
        }
      }
    if (!rotated) break;
  }
  std::vector<double> s;
  for (std::int64_t j = 0; j < c; ++j) {
    long double n2 = 0;
    for (std::int64_t i = 0; i < r; ++i) n2 += at(i, j) * at(i, j);
    s.push_back(static_cast<double>(std::sqrt(n2)));
  }
  std::sort(s.begin(), s.end(), std::greater<>());
  return s;
}

}  // namespace qrorb::test
