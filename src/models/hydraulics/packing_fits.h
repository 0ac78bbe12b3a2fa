// The packing pressure-drop fits: inches of water per foot of packed depth from the flow
// parameter a and the capacity parameter c, for dumped and structured packing. Templates on the
// scalar type: KAV_DPDUMP and KAV_DPSTRUC run them on double, the packed-column twin on ad::Fwd.
#pragma once

#include <cmath>

#include "framework/fwd.h"
#include "framework/guarded.h"

namespace qrorb::hydraulics {

inline constexpr double kLogGuard = 1e-10;
inline constexpr double kLogReflection = 46.05170186;  // -2 ln(1e-10) to ten digits

// ln a, continued below 1e-10 by its point reflection about 1e-10 (finite and increasing for zero
// and negative a); a value that is not a number takes ln.
template <class T>
T guarded_log(const T& a) {
  if (!(ad::value(a) < kLogGuard)) return log(a);
  return -log(T(2e-10 - a)) - kLogReflection;
}

template <class T>
T dumped_fit(const T& a, const T& c) {
  static constexpr double k[4][5] = {{-1.16691, -0.58846, 0.521335, -0.08629, -0.23719},
                                     {3.442129, 6.341513, -2.18789, 0.375545, 0.69804},
                                     {-2.37401, -9.78921, -0.62173, -0.31113, -0.54247},
                                     {0.451512, 2.580448, 8.893367, 0.720021, 0.093657}};
  const T l = guarded_log(a);
  const T a2 = a * a;
  const T a4 = a2 * a2;
  auto p = [&](int i) { return k[i][0] + k[i][1] * a + k[i][2] * a2 + k[i][3] * a4 + k[i][4] * l; };
  const T c2 = c * c;
  return (p(2) + p(3) * c2) * c2 + (p(0) + p(1) * c);
}

// The structured fit divides by a; for |a| below 1e-10 numerator and denominator are taken
// times a, the same function with a value at a = 0 (the flow parameter of a dry section).
template <class T>
T structured_fit(const T& a, const T& c) {
  const T l = guarded_log(a);
  T y;
  if (std::fabs(ad::value(a)) < kLogGuard)
    y = ((c - 0.564662907) * a + 9.82797e-4 + 0.31472765 * l * a) /
        (0.094740392 * a + 4.66172e-4 - 0.076110372 * l * a);
  else
    y = (c - 0.564662907 + 9.82797e-4 / a + 0.31472765 * l) / (0.094740392 + 4.66172e-4 / a - 0.076110372 * l);
  return guarded::dexp(y);
}

}  // namespace qrorb::hydraulics
