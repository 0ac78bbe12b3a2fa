// Minimum and maximum with the half-and-half rule at ties, asked for by name where a routine's
// derivative convention needs it: on a tie the value is shared and the derivative is the mean of
// the two operands' derivatives (a constant operand contributes 0, so a variable sitting exactly
// on a constant bound passes on half its derivative). The forward-mode type's own min and max
// keep their first-argument rule for every other caller.
#pragma once

#include "qrorb_common/fwd.h"

namespace qrorb::ad {

inline double min_half(double u, double v) { return v < u ? v : u; }
inline double max_half(double u, double v) { return v > u ? v : u; }

namespace detail {
template <class W>
Basic<W> tie_half(const Basic<W>& u, const Basic<W>& v) {
  Basic<W> r(u.v, typename Basic<W>::Unset{});
  const int w = Basic<W>::width();
  for (int i = 0; i < w; ++i) r.d[i] = 0.5 * u.d[i] + 0.5 * v.d[i];
  return r;
}
}  // namespace detail

template <class W>
Basic<W> min_half(const Basic<W>& u, const Basic<W>& v) {
  if (u.v < v.v) return u;
  if (u.v > v.v) return v;
  return detail::tie_half(u, v);
}
template <class W>
Basic<W> max_half(const Basic<W>& u, const Basic<W>& v) {
  if (u.v > v.v) return u;
  if (u.v < v.v) return v;
  return detail::tie_half(u, v);
}

}  // namespace qrorb::ad
