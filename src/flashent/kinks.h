// The kinks of the phase-case rows whose derivative at a tie is the mean of both sides. The
// shared min and max of the forward-mode type take the first argument on a tie; these rows need
// the mean, so they have functions of their own.
#pragma once

#include "framework/fwd.h"

namespace qrorb::flashent {

// max(x, 0): x above 0, 0 below, and at 0 the value 0 with half the derivative of x.
template <class T>
T max_zero_mean(const T& x) {
  if (x > 0.0) return x;
  if (x < 0.0) return T(0.0);
  return x * 0.5;
}

// min(a, b): the smaller one, and on a tie the value with the mean of both derivatives.
template <class T>
T min_mean(const T& a, const T& b) {
  if (a < b) return a;
  if (b < a) return b;
  return (a + b) * 0.5;
}

}  // namespace qrorb::flashent
