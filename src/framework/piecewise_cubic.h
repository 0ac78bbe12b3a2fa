// Piecewise cubic polynomial over increasing knots X(1..n), interval k holding the
// coefficients C(1..4, k) in the local variable t = (x - X(k)) / (X(k+1) - X(k))
// (entry point KAV_PWCUBIC). Outside the knots the end cubics are extrapolated; an abscissa
// equal to an interior knot takes the interval on its left.
//
// Written once on the scalar type of the abscissa and the result (the knots and the
// coefficients carry no derivatives).
#pragma once

#include <cstdint>

#include "framework/fwd.h"

namespace qrorb::curvefit {

// The interval for x: the smallest j in 2..n with x <= X(j) (n when x is beyond X(n)),
// found by bisection; the interval is j - 1.
inline std::int64_t cubic_interval(std::int64_t n, const double* X_, double x) {
  if (n <= 2) return 1;
  auto X = [&](std::int64_t j) { return X_[j - 1]; };
  std::int64_t lo = 2, hi = n;
  while (true) {
    if (lo == hi) return lo - 1;
    if (hi == lo + 1) return (x <= X(lo) ? lo : hi) - 1;
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (X(mid) >= x)
      hi = mid;
    else
      lo = mid + 1;
  }
}

// The piecewise cubic at xx; with fewer than two knots there is no interval and the result is 0.
template <class T>
T piecewise_cubic(std::int64_t n, const double* X_, const double* C_, const T& xx) {
  if (n < 2) return T(0.0);
  auto X = [&](std::int64_t j) { return X_[j - 1]; };
  auto C = [&](std::int64_t r, std::int64_t k) { return C_[(r - 1) + 4 * (k - 1)]; };
  const std::int64_t k = cubic_interval(n, X_, ad::value(xx));
  const T t = (xx - X(k)) / (X(k + 1) - X(k));
  return ((C(4, k) * t + C(3, k)) * t + C(2, k)) * t + C(1, k);
}

}  // namespace qrorb::curvefit
