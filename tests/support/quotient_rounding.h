// The rounding a one-sided difference quotient the model takes itself carries (the property
// bridge's, for option sets whose property methods have no derivatives): the rounding of its
// row, in the base and the moved evaluation, over the quotient's step. The bridge moves a value v
// by step × v, and by step × 1e-4 where |v| < 1e-4. A derivative check adds it to an entry's
// tolerance where the configuration names that step; it is 0 where it names none.
//
// The central differences the checks compare with carry rounding of their own: each of the two
// residuals is rounded by about eps |row|, so their quotient over 2h by about eps |row| / h. A row
// of large values (pressures in Pa, enthalpies in J/kmol) over the checks' step of 1e-6 differs
// from its exact slope by more than the checks' relative tolerance there.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "qrorb/host_differences.hpp"

namespace qrorb::test {

inline double quotient_rounding(double step, double row, double x) {
  if (!(step > 0.0)) return 0.0;
  return 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(row) / (step * std::max(std::fabs(x), 1e-4));
}

// The rounding of a central difference of a row of value `row` at x, taken with the relative step
// rel_step (host::difference_step), with a margin of 4 for the residuals' own rounding.
inline double difference_rounding(double rel_step, double row, double x) {
  if (!(rel_step > 0.0)) return 0.0;
  return 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(row) / host::difference_step(x, rel_step);
}

// The rounding an entry's check allows beside its tolerances, at a row of value `row` along a
// variable at x: the model's own quotient's and the checks' differences'. Every derivative check
// takes it from here, for the central differences and for the one-sided ones at a kink alike.
inline double entry_rounding(double quotient_step, double rel_step, double row, double x) {
  return quotient_rounding(quotient_step, row, x) + difference_rounding(rel_step, row, x);
}

}  // namespace qrorb::test
