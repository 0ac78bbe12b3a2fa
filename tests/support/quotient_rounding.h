// The rounding a one-sided difference quotient the model takes itself carries (the property
// bridge's, for option sets whose property methods have no derivatives): the rounding of its
// row, in the base and the moved evaluation, over the quotient's step. The bridge moves a value v
// by step × v, and by step × 1e-4 where |v| < 1e-4. A derivative check adds it to an entry's
// tolerance where the configuration names that step; it is 0 where it names none.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace qrorb::test {

inline double quotient_rounding(double step, double row, double x) {
  if (!(step > 0.0)) return 0.0;
  return 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(row) / (step * std::max(std::fabs(x), 1e-4));
}

}  // namespace qrorb::test
