// Ideal-gas properties of one component on the formation basis: the elements in their standard
// states at 298.15 K and the reference pressure have zero enthalpy and (by convention) zero
// entropy, so H(298.15 K) is the enthalpy of formation and H - T S at 298.15 K the Gibbs energy
// of formation. Differences of these values over a balanced reaction are heats and free
// energies of reaction.
#pragma once

#include <cmath>

#include "props/databank.h"
#include "props/dual2.h"

namespace qrorb::props {

inline constexpr double kGasConstant = 8314.39;  // J/kmol K
inline constexpr double kTref = 298.15;          // K
inline constexpr double kPref = 101325.0;        // Pa

namespace detail {
// Cp polynomial and its integrals, on values inside the fitted range.
template <class S>
S cp_poly(const Component& c, const S& t) {
  return c.cp[0] + t * (c.cp[1] + t * (c.cp[2] + t * (c.cp[3] + t * c.cp[4])));
}
template <class S>
S cp_int(const Component& c, const S& t) {  // integral of Cp dT
  return t * (c.cp[0] + t * (c.cp[1] / 2 + t * (c.cp[2] / 3 + t * (c.cp[3] / 4 + t * c.cp[4] / 5))));
}
template <class S>
S cp_int_t(const Component& c, const S& t) {  // integral of Cp / T dT
  using std::log;
  return c.cp[0] * log(t) + t * (c.cp[1] + t * (c.cp[2] / 2 + t * (c.cp[3] / 3 + t * c.cp[4] / 4)));
}
}  // namespace detail

// Ideal-gas heat capacity, J/kmol K; held constant outside the fitted range.
template <class S>
S ideal_cp(const Component& c, const S& t) {
  if (t < c.cp_tmin) return S(detail::cp_poly(c, c.cp_tmin));
  if (t > c.cp_tmax) return S(detail::cp_poly(c, c.cp_tmax));
  return detail::cp_poly(c, t);
}

// dCp/dT, J/kmol K2: zero outside the fitted range, where Cp is held.
inline double ideal_cp_slope(const Component& c, double t) {
  if (t < c.cp_tmin || t > c.cp_tmax) return 0.0;
  return c.cp[1] + t * (2.0 * c.cp[2] + t * (3.0 * c.cp[3] + t * 4.0 * c.cp[4]));
}

// f(T) evaluated on doubles, with f1 = f'(T) and f2 = f''(T), carried onto the scalar type of t:
// exact to first order along forward-mode directions and to second order through Dual2.
inline double of_temperature(double, double f, double, double) { return f; }
template <class W>
qrorb::ad::Basic<W> of_temperature(const qrorb::ad::Basic<W>& t, double f, double f1, double) {
  return qrorb::ad::chain(t, f, f1);
}
template <class S>
Dual2<S> of_temperature(const Dual2<S>& t, double f, double f1, double f2) {
  const S slope = of_temperature(t.v, f1, f2, 0.0);
  return Dual2<S>(of_temperature(t.v, f, f1, f2), slope * t.t, slope * t.p);
}

// Ideal-gas enthalpy on the formation basis, J/kmol.
template <class S>
S ideal_h(const Component& c, const S& t) {
  const double base = c.dhf - detail::cp_int(c, kTref);
  if (t < c.cp_tmin) return base + detail::cp_int(c, c.cp_tmin) + detail::cp_poly(c, c.cp_tmin) * (t - c.cp_tmin);
  if (t > c.cp_tmax) return base + detail::cp_int(c, c.cp_tmax) + detail::cp_poly(c, c.cp_tmax) * (t - c.cp_tmax);
  return base + detail::cp_int(c, t);
}

// Ideal-gas entropy of the pure component at the reference pressure, J/kmol K.
template <class S>
S ideal_s0(const Component& c, const S& t) {
  using std::log;
  const double base = (c.dhf - c.dgf) / kTref - detail::cp_int_t(c, kTref);
  if (t < c.cp_tmin)
    return base + detail::cp_int_t(c, c.cp_tmin) + detail::cp_poly(c, c.cp_tmin) * log(t / c.cp_tmin);
  if (t > c.cp_tmax)
    return base + detail::cp_int_t(c, c.cp_tmax) + detail::cp_poly(c, c.cp_tmax) * log(t / c.cp_tmax);
  return base + detail::cp_int_t(c, t);
}

// Ideal-gas Gibbs energy of the pure component at the reference pressure, J/kmol.
template <class S>
S ideal_g0(const Component& c, const S& t) {
  return ideal_h(c, t) - t * ideal_s0(c, t);
}

}  // namespace qrorb::props
