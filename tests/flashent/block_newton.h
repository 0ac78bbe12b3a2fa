// Newton's method over the block's rows with the Jacobian of its twin (dense, partial
// pivoting): the unknowns are host positions, the rows the host rows HROW and VROW (when
// positive) and then the block's own. The twin is seeded in passes of at most 100 directions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "flashent/block_fixture.h"

namespace qrorb::test {

struct NewtonStop {
  double norm = 0.0;  // largest |F| at the last evaluation
  // |F| below the tolerance, every step below 1e-10 of its variable, or the rows at their
  // rounding floor: |F| no longer falling after steps below 1e-6 of their variables.
  bool converged = false;
  int iterations = 0;
};

inline NewtonStop block_newton(BlockRun& run, const std::vector<qr_int>& unknowns, qr_int rows, double ftol = 1e-9,
                               int iterations = 60) {
  const std::size_t n = unknowns.size();
  std::vector<qr_int> eq;
  for (qr_int r : {run.s.h_row, run.s.v_row})
    if (r > 0) eq.push_back(r);
  for (qr_int r = run.row0 + 1; r <= run.row0 + rows; ++r) eq.push_back(r);
  EXPECT_EQ(eq.size(), n) << "the unknowns and the rows do not make a square system";
  NewtonStop stop;
  if (eq.size() != n) return stop;
  auto X = [&](qr_int pos) -> double& { return run.x[static_cast<std::size_t>(pos - 1)]; };
  double last = HUGE_VAL;
  bool fine = false;  // the last step was below 1e-6 of every variable
  for (int it = 0; it < iterations; ++it) {
    stop.iterations = it;
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t first = 0; first < n; first += 100) {
      const qr_int g_p = static_cast<qr_int>(std::min<std::size_t>(100, n - first)), ld = g_p;
      std::vector<double> gx(static_cast<std::size_t>(ld) * run.x.size(), 0.0);
      for (qr_int j = 0; j < g_p; ++j) gx[static_cast<std::size_t>((unknowns[first + j] - 1) * ld + j)] = 1.0;
      run.twin(g_p, ld, gx, rows);
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(eq[i] - 1);
        a[i][n] = -run.res[at];
        for (qr_int j = 0; j < g_p; ++j) a[i][first + j] = run.gres[at * static_cast<std::size_t>(ld) + j];
      }
    }
    stop.norm = 0.0;
    for (std::size_t i = 0; i < n; ++i) stop.norm = std::max(stop.norm, std::fabs(a[i][n]));
    if (stop.norm < ftol || (fine && stop.norm >= last)) {
      stop.converged = true;
      return stop;
    }
    last = stop.norm;
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t p = c;
      for (std::size_t r = c + 1; r < n; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
      std::swap(a[c], a[p]);
      if (a[c][c] == 0.0) {
        ADD_FAILURE() << "singular Jacobian at column " << c << ", position " << unknowns[c];
        return stop;
      }
      for (std::size_t r = c + 1; r < n; ++r) {
        const double m = a[r][c] / a[c][c];
        if (m != 0.0)
          for (std::size_t k = c; k <= n; ++k) a[r][k] -= m * a[c][k];
      }
    }
    std::vector<double> dx(n, 0.0);
    for (std::size_t c = n; c-- > 0;) {
      double s = a[c][n];
      for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * dx[k];
      dx[c] = s / a[c][c];
    }
    bool small = true;
    fine = true;
    for (std::size_t j = 0; j < n; ++j) {
      double& v = X(unknowns[j]);
      small = small && std::fabs(dx[j]) <= 1e-10 * std::fabs(v) + 1e-30;
      fine = fine && std::fabs(dx[j]) <= 1e-6 * std::fabs(v) + 1e-30;
      v += dx[j];
    }
    run.residuals(rows);
    if (small) {
      stop.norm = 0.0;
      for (qr_int r : eq) stop.norm = std::max(stop.norm, std::fabs(run.res[static_cast<std::size_t>(r - 1)]));
      stop.converged = true;
      return stop;
    }
  }
  return stop;
}

}  // namespace qrorb::test
