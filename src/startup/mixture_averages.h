// Mixture averages of the component constants, written once on the scalar type and instantiated
// on double (the entry points) and on ad::Fwd (their derivative twins).
//
// The composition arrives as an array x[0..n-1]: the caller's own for double, one from the
// twin's arena for ad::Fwd.
#pragma once

#include <cstdint>

#include "framework/fwd.h"
#include "startup/database.h"

namespace qrorb::startup {

// A database constant of a list entry. Callers pass indices 1 to NCOMP; an index outside the
// records contributes 0 instead of reading outside them.
inline double constant_of(const std::int64_t* ids, std::int64_t j, double (*get)(std::int64_t)) {
  const std::int64_t k = ids[j - 1];
  return k >= 1 && k <= kMaxComponents ? get(k) : 0.0;
}
inline double mw_of(std::int64_t k) { return crit(k, kMw); }
inline double volume_of(std::int64_t k) { return liq(k, kVl); }
inline double tc_of(std::int64_t k) { return crit(k, kTc); }
inline double pc_of(std::int64_t k) { return crit(k, kPc); }
inline double vc_of(std::int64_t k) { return crit(k, kVc); }
inline double zc_of(std::int64_t k) { return crit(k, kZc); }
inline double net_hv_of(std::int64_t k) { return KAV_HTCOMB[0][k - 1]; }
inline double gross_hv_of(std::int64_t k) { return KAV_HTCOMB[1][k - 1]; }

template <class T>
T sum_of(std::int64_t n, const T* x) {
  T s(0.0);
  for (std::int64_t j = 1; j <= n; ++j) s += x[j - 1];
  return s;
}

// Sum of x[j] times a constant of component ids[j].
template <class T>
T weighted_sum(std::int64_t n, const std::int64_t* ids, const T* x, double (*get)(std::int64_t)) {
  T s(0.0);
  for (std::int64_t j = 1; j <= n; ++j) s += x[j - 1] * constant_of(ids, j, get);
  return s;
}

// Mixture molecular weight of molar flows; 0 when the flows do not sum above 0.
template <class T>
T stream_mw(std::int64_t n, const std::int64_t* ids, const T* f) {
  const T s = sum_of<T>(n, f);
  if (s <= 0.0) return T(0.0);
  return weighted_sum<T>(n, ids, f, mw_of) / s;
}

// Standard liquid molar volume of the mixture, M3/KMOL; the plain sum when the fractions sum to 0.
template <class T>
T std_molar_volume(std::int64_t n, const std::int64_t* ids, const T* x) {
  const T s = sum_of<T>(n, x);
  const T t = weighted_sum<T>(n, ids, x, volume_of) / 1000.0;
  if (s != 0.0) return t / s;
  return t;
}

// The factor of "BTU/LB" in the library's mass-energy unit: the f_m heating values take.
double mass_energy_factor();

// Heating values per unit mass: f_m (Q / W), with W the mixture's mass per mole of the sum.
// A composition without mass gives 0.
template <class T>
void stream_heating_values(std::int64_t n, const std::int64_t* ids, const T* x, double f_m, T& hvn, T& hvg) {
  const T w = weighted_sum<T>(n, ids, x, mw_of);
  const T qn = weighted_sum<T>(n, ids, x, net_hv_of);
  const T qg = weighted_sum<T>(n, ids, x, gross_hv_of);
  if (w == 0.0) {
    hvn = 0.0;
    hvg = 0.0;
    return;
  }
  hvn = qn * f_m / w;
  hvg = f_m * qg / w;
}

}  // namespace qrorb::startup
