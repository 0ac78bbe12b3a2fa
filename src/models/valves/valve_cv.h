// The valve's tabulated characteristic (KAV_VALVECV), written once on the lift's scalar type:
// double for the entry point, the forward-mode type for its twin. The table is passive, so the
// derivative is the slope of the piece taken times the lift's derivative.
#pragma once

#include <cmath>
#include <cstdint>

#include "framework/fwd.h"
#include "qrorb/export.h"

namespace qrorb::valves {

inline constexpr qr_logical kTrue = -1, kFalse = 0;

// The table's value at the lift: linear beyond the end knots (the flag untouched); inside, the
// cubic Hermite piece of the first interval whose right knot is not below the lift, or its chord
// when the piece is not monotone and `fallback` holds (the flag tells which). One point gives its
// value, none 0; an interval without width gives its left value.
template <class T>
T cv_table(qr_int n, const double* knots, const double* values, const double* slopes, const T& lift, bool fallback,
           qr_logical& monotone) {
  if (n < 1) return T(0.0);
  auto x = [&](qr_int i) { return knots[i - 1]; };
  auto g = [&](qr_int i) { return values[i - 1]; };
  auto d = [&](qr_int i) { return slopes[i - 1]; };
  const double l = ad::value(lift);
  if (n == 1) return T(g(1));
  if (l < x(1)) return g(1) + (lift - x(1)) * d(1);
  if (l > x(n)) return g(n) + (lift - x(n)) * d(n);
  qr_int k = 1;
  while (k < n - 1 && !(l <= x(k + 1))) ++k;
  const double h = x(k + 1) - x(k);
  if (!(h > 0.0)) return T(g(k));
  const T t = (lift - x(k)) / h;
  const double delta = g(k + 1) - g(k), a = d(k) * h, b = d(k + 1) * h;
  const double c2 = 3.0 * delta - 2.0 * a - b, c3 = a + b - 2.0 * delta;
  const T cubic = g(k) + t * (a + t * (c2 + t * c3));
  // The cubic's slope has a simple root strictly inside the interval.
  const double disc = 4.0 * c2 * c2 - 12.0 * a * c3;
  if (disc > 0.0) {
    const double s = std::sqrt(disc), r1 = s - 2.0 * c2, r2 = -2.0 * c2 - s;
    auto inside = [&](double r) { return r > 0.0 && r < 6.0 * c3 && r != -2.0 * c2; };
    if (inside(r1) || inside(r2)) {
      monotone = kFalse;
      return fallback ? g(k) + t * delta : cubic;
    }
  }
  monotone = kTrue;
  return cubic;
}

}  // namespace qrorb::valves
