// Interpolating cubic spline through tabulated points (X strictly increasing, F the values):
// the knot slopes (entry point KAV_TB04AD) and the spline at one abscissa (KAV_TG01BD).
//
// The slopes make the second derivative continuous at every interior knot and the third
// derivative continuous at the second and the next-to-last knot, so the first two and the
// last two intervals are one cubic each: any cubic through four or more knots is reproduced.
// Between knots the spline is the cubic Hermite form of the values and slopes; outside the
// knots it continues linearly with the end slope.
//
// Written once on the scalar types (T for values and slopes, TX for the knots) so derivative
// twins are the same code instantiated on the forward-mode type.
#pragma once

#include <cstdint>

#include "framework/fwd.h"

namespace qrorb::curvefit {

// Slopes D(1..n) of the spline through (X, F); W(3, n) is elimination work.
// Fewer than four knots carry too little for the end conditions: then the slopes are those of
// the polynomial of lowest degree through the points (the line for two, the parabola for three).
template <class T, class TX>
void spline_slopes(std::int64_t n, const TX* X_, const T* F_, T* D_, T* W_) {
  auto X = [&](std::int64_t j) -> const TX& { return X_[j - 1]; };
  auto F = [&](std::int64_t j) -> const T& { return F_[j - 1]; };
  auto D = [&](std::int64_t j) -> T& { return D_[j - 1]; };
  auto W = [&](std::int64_t r, std::int64_t j) -> T& { return W_[(r - 1) + 3 * (j - 1)]; };
  auto inv_h = [&](std::int64_t j) { return 1.0 / (X(j + 1) - X(j)); };

  if (n < 4) {
    if (n == 1) D(1) = 0.0;
    if (n == 2) D(1) = D(2) = (F(2) - F(1)) / (X(2) - X(1));
    if (n == 3) {
      const auto h1 = X(2) - X(1);
      const auto h2 = X(3) - X(2);
      const T s1 = (F(2) - F(1)) / h1;
      const T s2 = (F(3) - F(2)) / h2;
      const T c = (s2 - s1) / (h1 + h2);  // half the parabola's second derivative
      D(1) = s1 - c * h1;
      D(2) = s1 + c * h1;
      D(3) = s2 + c * h2;
    }
    return;
  }

  // Row 1: third derivative continuous at X(2); coefficients of slopes 1, 2, 3.
  {
    const auto a = inv_h(1), b = inv_h(2);
    W(1, 1) = a * a;
    W(2, 1) = a * a - b * b;
    W(3, 1) = -(b * b);
    D(1) = 2.0 * (a * a * a * (F(2) - F(1)) + b * b * b * (F(2) - F(3)));
  }
  // Rows 2..n-1: second derivative continuous at X(j); slopes j-1, j, j+1.
  for (std::int64_t j = 2; j <= n - 1; ++j) {
    const auto a = inv_h(j - 1), b = inv_h(j);
    W(1, j) = a;
    W(2, j) = 2.0 * (a + b);
    W(3, j) = b;
    D(j) = 3.0 * (a * a * (F(j) - F(j - 1)) + b * b * (F(j + 1) - F(j)));
  }
  // Row n: third derivative continuous at X(n-1); slopes n-2, n-1, n.
  {
    const auto a = inv_h(n - 2), b = inv_h(n - 1);
    W(1, n) = a * a;
    W(2, n) = a * a - b * b;
    W(3, n) = -(b * b);
    D(n) = 2.0 * (a * a * a * (F(n - 1) - F(n - 2)) + b * b * b * (F(n - 1) - F(n)));
  }

  // Forward elimination without pivoting. Reduced row i keeps slope i in W(2, i) and slope
  // i+1 in W(3, i); row 1 keeps its three coefficients.
  {
    const T r = W(1, 2) / W(1, 1);
    W(2, 2) = W(2, 2) - r * W(2, 1);
    W(3, 2) = W(3, 2) - r * W(3, 1);
    D(2) = D(2) - r * D(1);
  }
  for (std::int64_t i = 3; i <= n; ++i) {
    const T r = W(1, i) / W(2, i - 1);
    W(2, i) = W(2, i) - r * W(3, i - 1);
    D(i) = D(i) - r * D(i - 1);
    if (i == n - 1) {
      // Row n spans slopes n-2..n: remove slope n-2 with reduced row n-2, then shift its
      // coefficients so the last step of the loop reduces it like an interior row.
      const T q = W(1, n) / W(2, n - 2);
      W(1, n) = W(2, n) - q * W(3, n - 2);
      W(2, n) = W(3, n);
      D(n) = D(n) - q * D(n - 2);
    }
  }

  // Back substitution.
  D(n) = D(n) / W(2, n);
  for (std::int64_t j = n - 1; j >= 2; --j) D(j) = (D(j) - W(3, j) * D(j + 1)) / W(2, j);
  D(1) = (D(1) - W(2, 1) * D(2) - W(3, 1) * D(3)) / W(1, 1);
  W(1, 1) = 0.0;  // the work comes back with its first coefficient cleared
}

// The interval k (1..n-1, n >= 2) whose cubic serves the abscissa x, X(1) <= x <= X(n).
// mode >= 0 scans from the first interval; mode < 0 starts from the interval a uniform
// spacing would give and moves from there: forward to the first k with x <= X(k+1), or back
// to the last k with X(k) <= x. At an interior knot the two may take the intervals on either
// side of it; their cubics meet there, so the value is the same.
template <class TX>
std::int64_t spline_interval(std::int64_t mode, std::int64_t n, const TX* X_, double x) {
  auto X = [&](std::int64_t j) { return ad::value(X_[j - 1]); };
  std::int64_t k = 1;
  if (mode < 0) {
    const double r = static_cast<double>(n - 1) * (x - X(1)) / (X(n) - X(1));
    // Guarded before truncation: a NaN or out-of-range ratio must not reach the conversion.
    if (r >= static_cast<double>(n - 2))
      k = n - 1;
    else if (r >= 0.0)
      k = 1 + static_cast<std::int64_t>(r);
    if (x < X(k)) {
      while (k > 1 && X(k) > x) --k;
      return k;
    }
  }
  while (k < n - 1 && x > X(k + 1)) ++k;
  return k;
}

// The spline at xx, given knots, values and slopes.
template <class T, class TX>
T spline_value(std::int64_t mode, std::int64_t n, const TX* X_, const T* F_, const T* D_, const T& xx) {
  if (n < 1) return T(0.0);
  auto X = [&](std::int64_t j) -> const TX& { return X_[j - 1]; };
  auto F = [&](std::int64_t j) -> const T& { return F_[j - 1]; };
  auto D = [&](std::int64_t j) -> const T& { return D_[j - 1]; };

  if (xx < X(1)) return F(1) + (xx - X(1)) * D(1);
  if (xx > X(n)) return F(n) + (xx - X(n)) * D(n);
  if (n == 1) return F(1);

  const std::int64_t k = spline_interval(mode, n, X_, ad::value(xx));
  const auto h = X(k + 1) - X(k);
  const T t = (xx - X(k)) / h;
  const T p = D(k) * h;
  const T q = D(k + 1) * h;
  const T df = F(k + 1) - F(k);
  return F(k) + t * (p + t * ((3.0 * df - 2.0 * p - q) + t * (p + q - 2.0 * df)));
}

// Slopes, then the spline at xx (entry point KAV_SPLINE).
template <class T, class TX>
T spline(std::int64_t n, const TX* X, const T* F, T* D, T* W, const T& xx) {
  spline_slopes(n, X, F, D, W);
  return spline_value(std::int64_t{-1}, n, X, F, static_cast<const T*>(D), xx);
}

}  // namespace qrorb::curvefit
