// Minimum and maximum with the half-and-half rule at ties: on a tie the value is shared and the
// derivative is the mean of the two operands' derivatives (a constant operand contributes 0, so
// a variable sitting exactly on a constant bound passes on half its derivative). The forward-mode
// type's own min and max keep their rule for every other caller; these are asked for by name.
#pragma once

#include "framework/fwd.h"

namespace qrorb::ad {

inline double min_half(double u, double v) { return v < u ? v : u; }
inline double max_half(double u, double v) { return v > u ? v : u; }

namespace detail {
inline Fwd tie_half(const Fwd& u, const Fwd& v) {
  Fwd r(u.v, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = 0.5 * u.d[i] + 0.5 * v.d[i];
  return r;
}
}  // namespace detail

inline Fwd min_half(const Fwd& u, const Fwd& v) {
  if (u.v < v.v) return u;
  if (u.v > v.v) return v;
  return detail::tie_half(u, v);
}
inline Fwd max_half(const Fwd& u, const Fwd& v) {
  if (u.v > v.v) return u;
  if (u.v < v.v) return v;
  return detail::tie_half(u, v);
}

}  // namespace qrorb::ad
