// Guarded powers and logarithms of a ratio x / y of two compressor variables.
//
// While the solver wanders outside the physical range the denominator may reach zero or below
// and the ratio may fall to zero or below. Below each floor the function continues along a
// straight line, so the rows stay finite and keep a non-zero slope. All floor tests are strict:
// a value equal to its floor takes the plain branch. The continuation of the ratio below the
// denominator floor has slope -1/y_min^2 in y whatever x is (it is not the tangent of x / y).
//
// Templates on the scalar type: double for the base functions, ad::Fwd for the twins used by
// the compressor's derivative code (the floors are passive).
#pragma once

#include <cmath>

#include "framework/fwd.h"

namespace qrorb::compr {

template <class T>
T guarded_ratio(const T& x, const T& y, double y_min) {
  if (y_min > ad::value(y)) return x / y_min - (y - y_min) / (y_min * y_min);
  return x / y;
}

// (x / y)^n; below r_min the tangent of r^n at r_min (its derivative by n follows the tangent).
template <class T>
T guarded_ratio_power(const T& x, const T& y, const T& n, double y_min, double r_min) {
  using std::pow;
  const T r = guarded_ratio(x, y, y_min);
  if (r_min > ad::value(r)) return pow(r_min, n) + n * pow(r_min, n - 1.0) * (r - r_min);
  return pow(r, n);
}

// ln(x / y); below r_min the tangent of ln at r_min.
template <class T>
T guarded_ratio_log(const T& x, const T& y, double y_min, double r_min) {
  using std::log;
  const T r = guarded_ratio(x, y, y_min);
  if (r_min > ad::value(r)) return std::log(r_min) + (r - r_min) / r_min;
  return log(r);
}

}  // namespace qrorb::compr
