// Transport properties from published corresponding-states correlations (low pressure):
//  - gas viscosity: Chung et al. (1984, 1988), non-polar form; mixture rule of Wilke (1950);
//  - gas thermal conductivity: modified Eucken relation; mixture rule of Wassiljewa with the
//    Mason-Saxena coefficients (the Wilke coefficients);
//  - liquid viscosity: Letsou and Stiel (1973), Pc in MPa; mixture: ln mu = sum x ln mu_i;
//  - liquid thermal conductivity: Sato-Riedel; mixture: mole-fraction average;
//  - surface tension: Brock and Bird (1955); mixture: mole-fraction average.
// Reduced temperatures are held inside the range where each form stays physical, so the
// results are positive and finite at any temperature.
#pragma once

#include <cmath>
#include <vector>

#include "props/databank.h"
#include "props/ideal_gas.h"

namespace qrorb::props {

// Gas viscosity of a pure component, Pa s.
template <class S>
S gas_viscosity(const Component& c, const S& t) {
  using std::exp;
  using std::pow;
  using std::sqrt;
  const S ts = 1.2593 * t / c.tc;
  const S omega_v = 1.16145 * pow(ts, -0.14874) + 0.52487 * exp(-0.77320 * ts) + 2.16178 * exp(-2.43787 * ts);
  const double fc = 1.0 - 0.2756 * c.omega;
  const double vc23 = std::pow(c.vc * 1.0e3, 2.0 / 3.0);  // cm3/mol
  return 40.785e-7 * fc * sqrt(c.mw * t) / (vc23 * omega_v);
}

// Gas thermal conductivity of a pure component from its viscosity, W/m K.
template <class S>
S gas_conductivity(const Component& c, const S& t, const S& mu) {
  S cv = ideal_cp(c, t) - kGasConstant;
  if (cv < 1.5 * kGasConstant) cv = S(1.5 * kGasConstant);
  return mu / c.mw * (1.32 * cv + 1.77 * kGasConstant);
}

// Wilke / Wassiljewa mixing of per-component gas values p_i with viscosities mu_i.
template <class S>
S wilke_mix(const std::vector<const Component*>& comps, const std::vector<S>& x, const std::vector<S>& p,
            const std::vector<S>& mu) {
  using std::sqrt;
  const std::size_t n = comps.size();
  // Absent components (x = 0) stay in the sums: they add nothing to the value, but their
  // terms carry the derivatives by their mole numbers.
  S sum(0.0);
  for (std::size_t i = 0; i < n; ++i) {
    S den(0.0);
    for (std::size_t j = 0; j < n; ++j) {
      const double mi = comps[i]->mw, mj = comps[j]->mw;
      const S r = 1.0 + sqrt(mu[i] / mu[j]) * std::pow(mj / mi, 0.25);
      den += x[j] * (r * r) / std::sqrt(8.0 * (1.0 + mi / mj));
    }
    sum += x[i] * p[i] / den;
  }
  return sum;
}

namespace detail {
template <class S>
S clamp_value(const S& x, double lo, double hi) {
  if (x < lo) return S(lo);
  if (x > hi) return S(hi);
  return x;
}
}  // namespace detail

// Liquid viscosity of a pure component, Pa s.
template <class S>
S liquid_viscosity(const Component& c, const S& t) {
  const S tr = detail::clamp_value(S(t / c.tc), 0.3, 1.0);
  const double xi = 0.176 * std::pow(c.tc, 1.0 / 6.0) / (std::sqrt(c.mw) * std::pow(c.pc * 1.0e-6, 2.0 / 3.0));
  const S f0 = 0.015174 - 0.02135 * tr + 0.0075 * tr * tr;
  const S f1 = 0.042552 - 0.07674 * tr + 0.0340 * tr * tr;
  S mu = (f0 + c.omega * f1) / xi * 1.0e-3;  // cP to Pa s
  if (mu < 1.0e-6) mu = S(1.0e-6);
  return mu;
}

// Liquid thermal conductivity of a pure component, W/m K.
template <class S>
S liquid_conductivity(const Component& c, const S& t) {
  using std::pow;
  const S u = detail::clamp_value(S(1.0 - t / c.tc), 1.0e-3, 1.0);
  const double ub = std::fmax(1.0 - c.tb / c.tc, 1.0e-3);
  return 1.11 / std::sqrt(c.mw) * (3.0 + 20.0 * pow(u, 2.0 / 3.0)) / (3.0 + 20.0 * std::pow(ub, 2.0 / 3.0));
}

// Liquid surface tension of a pure component, N/m; zero at and above the critical temperature.
template <class S>
S surface_tension(const Component& c, const S& t) {
  using std::pow;
  const S u = 1.0 - t / c.tc;
  if (u <= 0.0) return S(0.0);
  const double pc_bar = c.pc * 1.0e-5;
  const double tbr = std::fmin(c.tb / c.tc, 0.99);
  double q = 0.1196 * (1.0 + tbr * std::log(pc_bar / 1.01325) / (1.0 - tbr)) - 0.279;
  if (q < 0.0) q = 0.0;
  return std::pow(pc_bar, 2.0 / 3.0) * std::cbrt(c.tc) * q * pow(u, 11.0 / 9.0) * 1.0e-3;
}

}  // namespace qrorb::props
