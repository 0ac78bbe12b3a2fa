// Codes an instance holds in real variables (a data-source selector, a source index in a report):
// one checked conversion to an integer within lo..hi. A value that is not a number, or lies
// beyond the integers, never reaches an integer conversion: NaN gives lo, +inf hi, -inf lo.
#pragma once

#include <cmath>
#include <cstdint>

namespace qrorb::blocks {

// The nearest integer (halves away from zero), clipped to lo..hi (lo <= hi).
inline std::int64_t nearest_code(double v, std::int64_t lo, std::int64_t hi) {
  if (std::isnan(v)) return lo;
  const double r = std::round(v);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(r);
}

// The integer part (towards zero), clipped to lo..hi (lo <= hi).
inline std::int64_t truncated_code(double v, std::int64_t lo, std::int64_t hi) {
  if (std::isnan(v)) return lo;
  const double t = std::trunc(v);
  if (t <= static_cast<double>(lo)) return lo;
  if (t >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(t);
}

}  // namespace qrorb::blocks
