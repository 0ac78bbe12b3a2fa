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

inline constexpr double kGasConstant = 8314.39;   // J/kmol K
inline constexpr double kTref = 298.15;           // K
inline constexpr double kPref = 101325.0;         // Pa

namespace detail {
// Cp polynomial and its integrals on values inside the fitted range.
inline double cp_poly(const Component& c, double t) {
  return c.cp[0] + t * (c.cp[1] + t * (c.cp[2] + t * (c.cp[3] + t * c.cp[4])));
}
inline double cp_int(const Component& c, double t) {  // integral of Cp dT
  return t * (c.cp[0] + t * (c.cp[1] / 2 + t * (c.cp[2] / 3 + t * (c.cp[3] / 4 + t * c.cp[4] / 5))));
}
inline double cp_int_t(const Component& c, double t) {  // integral of Cp / T dT
  return c.cp[0] * std::log(t) + t * (c.cp[1] + t * (c.cp[2] / 2 + t * (c.cp[3] / 3 + t * c.cp[4] / 4)));
}
template <class S> S cp_poly_s(const Component& c, const S& t) {
  return c.cp[0] + t * (c.cp[1] + t * (c.cp[2] + t * (c.cp[3] + t * c.cp[4])));
}
template <class S> S cp_int_s(const Component& c, const S& t) {
  return t * (c.cp[0] + t * (c.cp[1] / 2 + t * (c.cp[2] / 3 + t * (c.cp[3] / 4 + t * c.cp[4] / 5))));
}
template <class S> S cp_int_t_s(const Component& c, const S& t) {
  using std::log;
  return c.cp[0] * log(t) + t * (c.cp[1] + t * (c.cp[2] / 2 + t * (c.cp[3] / 3 + t * c.cp[4] / 4)));
}
}  // namespace detail

// Ideal-gas heat capacity, J/kmol K; held constant outside the fitted range.
template <class S>
S ideal_cp(const Component& c, const S& t) {
  if (t < c.cp_tmin) return S(detail::cp_poly(c, c.cp_tmin));
  if (t > c.cp_tmax) return S(detail::cp_poly(c, c.cp_tmax));
  return detail::cp_poly_s(c, t);
}

// Ideal-gas enthalpy on the formation basis, J/kmol.
template <class S>
S ideal_h(const Component& c, const S& t) {
  const double base = c.dhf - detail::cp_int(c, kTref);
  if (t < c.cp_tmin)
    return base + detail::cp_int(c, c.cp_tmin) + detail::cp_poly(c, c.cp_tmin) * (t - c.cp_tmin);
  if (t > c.cp_tmax)
    return base + detail::cp_int(c, c.cp_tmax) + detail::cp_poly(c, c.cp_tmax) * (t - c.cp_tmax);
  return base + detail::cp_int_s(c, t);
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
  return base + detail::cp_int_t_s(c, t);
}

// Ideal-gas Gibbs energy of the pure component at the reference pressure, J/kmol.
template <class S>
S ideal_g0(const Component& c, const S& t) {
  return ideal_h(c, t) - t * ideal_s0(c, t);
}

}  // namespace qrorb::props
