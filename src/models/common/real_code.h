// Codes an instance holds in real variables (a data-source selector, a source index in a report):
// one checked conversion to an integer within lo..hi. A value that is not a number, or lies
// beyond the integers, never reaches an integer conversion: NaN gives lo, +inf hi, -inf lo.
#pragma once

#include <cmath>
#include <cstdint>

namespace qrorb::blocks {

// round(v) clipped to lo..hi (lo <= hi), for a rounding of reals to whole reals.
template <class Round>
std::int64_t checked_code(double v, std::int64_t lo, std::int64_t hi, Round round) {
  if (std::isnan(v)) return lo;
  const double r = round(v);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(r);
}

// The nearest integer (halves away from zero), clipped.
inline std::int64_t nearest_code(double v, std::int64_t lo, std::int64_t hi) {
  return checked_code(v, lo, hi, [](double x) { return std::round(x); });
}

// The integer part (towards zero), clipped.
inline std::int64_t truncated_code(double v, std::int64_t lo, std::int64_t hi) {
  return checked_code(v, lo, hi, [](double x) { return std::trunc(x); });
}

}  // namespace qrorb::blocks
