// The calculator's power row a^b. Its derivative rule is the row's own: by a, b a^(b-1), which at
// a = 0 is kept only for b >= 1 (1 at b = 1) and is 0 below; by b, a^b ln a for a > 0 and 0
// otherwise (a zero or negative base moves the power along no real direction of b).
#pragma once

#include <cmath>

#include "framework/fwd.h"

namespace qrorb::calculator {

inline double power(double a, double b) { return std::pow(a, b); }

inline ad::Fwd power(const ad::Fwd& a, const ad::Fwd& b) {
  const double y = std::pow(a.v, b.v);
  double by_a = 0.0, by_b = 0.0;
  if (a.v == 0.0) {
    if (b.v >= 1.0) by_a = b.v * std::pow(0.0, b.v - 1.0);
  } else {
    by_a = b.v * std::pow(a.v, b.v - 1.0);
    if (a.v > 0.0) by_b = y * std::log(a.v);
  }
  return ad::chain(a, b, y, by_a, by_b);
}

}  // namespace qrorb::calculator
