// Codes an instance keeps in real variables (a tray or packing type, an option, a selector):
// the nearest integer, halves away from zero. A value that is not a number, infinite or too
// large for a 64-bit integer has no code: kNoCode, which matches no valid code of any caller.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qrorb::framework {

inline constexpr std::int64_t kNoCode = std::numeric_limits<std::int64_t>::min();

inline std::int64_t nearest_code(double x) {
  // 2^62 keeps the rounded value well inside the integer range.
  if (!(std::fabs(x) < 4.611686018427388e18)) return kNoCode;
  return static_cast<std::int64_t>(std::round(x));
}

}  // namespace qrorb::framework
