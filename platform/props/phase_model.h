// The properties of one phase of a mixture: Peng-Robinson (1976) for volume, departure
// enthalpy and entropy and fugacity coefficients, with the ideal-gas basis of ideal_gas.h and
// the transport correlations of transport.h. Written once on its scalar type, so the same code
// gives values (double), exact T and P slopes (Dual2<double>) and exact derivatives along
// forward-mode directions (Dual2<Fwd>).
#pragma once

#include <cmath>
#include <type_traits>
#include <vector>

#include "props/cubic.h"
#include "props/databank.h"
#include "props/ideal_gas.h"
#include "props/pr_pure.h"
#include "props/transport.h"

namespace qrorb::props {

// What to compute beyond volume, enthalpy and entropy.
struct Wants {
  bool entropy = true;
  bool phi = false;
  bool viscosity = false;
  bool conductivity = false;
  bool surface_tension = false;
};

// Flags raised while evaluating; the caller turns them into its error code.
struct EvalFlags {
  bool zero_composition = false;
};

template <class S>
struct PhaseState {
  S z, v, h, s;
  std::vector<S> phi;  // fugacity coefficients (not their logarithms)
  S mu, k, sigma;
  // Working arrays: a state kept across calls evaluates without allocating once warmed up.
  struct Work {
    std::vector<S> x, s, ts, psi;
    std::vector<double> b;
  } work;
};

// Evaluates phase `which` at temperature t (K), pressure p (Pa) and mole numbers n (the mole
// fractions are n / sum n; the properties are molar). Negative mole numbers count by magnitude;
// an all-zero composition is replaced by equal fractions (flagged).
template <class S>
void evaluate_phase(const Mixture& mix, const S& t, const S& p, const std::vector<S>& n, Root which,
                    const Wants& wants, PhaseState<S>& out, EvalFlags& flags) {
  using std::exp;
  using std::log;
  using std::sqrt;
  const std::size_t nc = mix.comps.size();
  const double r = kGasConstant;

  auto& x = out.work.x;
  x.resize(nc);
  S ntot(0.0);
  for (std::size_t i = 0; i < nc; ++i) {
    x[i] = n[i] < 0.0 ? -n[i] : n[i];
    ntot += x[i];
  }
  if (ntot <= 1e-300) {
    flags.zero_composition = true;
    for (auto& xi : x) xi = S(1.0 / static_cast<double>(nc));
  } else {
    for (auto& xi : x) xi /= ntot;
  }

  // Pure-component attraction a_i = s_i^2 (pr_pure.h) and psi_i = sum_j x_j s_j (1 - k_ij), so
  // that sum_j x_j a_ij = s_i psi_i.
  auto &s = out.work.s, &ts = out.work.ts;  // s_i and T ds_i/dT
  auto& b = out.work.b;
  s.resize(nc);
  ts.resize(nc);
  b.resize(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    const PureConstants k = pure_constants(*mix.comps[i]);
    attraction_root(k, mix.comps[i]->tc, t, s[i], ts[i]);
    b[i] = k.b;
  }
  auto& psi = out.work.psi;
  psi.resize(nc);
  mix_row(mix, x, s, psi);
  S a(0.0), tda(0.0), bm(0.0);
  for (std::size_t i = 0; i < nc; ++i) {
    a += x[i] * s[i] * psi[i];
    tda += 2.0 * x[i] * ts[i] * psi[i];
    bm += x[i] * b[i];
  }

  const S rt = r * t;
  const S big_a = a * p / (rt * rt);
  const S big_b = bm * p / rt;
  const S excess = cubic_excess(big_a, big_b, which);  // Z - B, accurate however small
  const S z = big_b + excess;
  out.z = z;
  out.v = z * rt / p;
  const S lnratio = log((z + (1.0 + kSqrt2) * big_b) / (z + (1.0 - kSqrt2) * big_b));
  const S zb = log(excess);

  // Enthalpy and entropy: ideal-gas mixture on the formation basis plus the departure.
  // The pure-component ideal-gas terms depend on T alone: on doubles, carried onto T's scalar.
  S h_ig(0.0), s_ig(0.0);
  for (std::size_t i = 0; i < nc; ++i) {
    const Component& c = *mix.comps[i];
    if constexpr (std::is_same_v<S, double>) {
      h_ig += x[i] * ideal_h(c, t);
      if (wants.entropy) s_ig += x[i] * ideal_s0(c, t);
    } else {
      const double tv = value(t), cp = ideal_cp(c, tv), dcp = ideal_cp_slope(c, tv);
      h_ig += x[i] * of_temperature(t, ideal_h(c, tv), cp, dcp);
      if (wants.entropy) s_ig += x[i] * of_temperature(t, ideal_s0(c, tv), cp / tv, (dcp - cp / tv) / tv);
    }
    if (wants.entropy && x[i] > 0.0) s_ig -= r * x[i] * log(x[i]);
  }
  out.h = h_ig + rt * (z - 1.0) + (tda - a) / (2.0 * kSqrt2 * bm) * lnratio;
  if (wants.entropy) {
    s_ig -= r * log(p / kPref);
    out.s = s_ig + r * zb + tda / (t * 2.0 * kSqrt2 * bm) * lnratio;
  }

  if (wants.phi) {
    out.phi.resize(nc);
    const S coef = big_a / (2.0 * kSqrt2 * big_b) * lnratio;
    for (std::size_t i = 0; i < nc; ++i) {
      const S bi_b = b[i] / bm;
      const S lnphi = bi_b * (z - 1.0) - zb - coef * (2.0 * s[i] * psi[i] / a - bi_b);
      out.phi[i] = exp(lnphi);
    }
  }

  const bool vapour = which == Root::kVapour;
  if (wants.viscosity || wants.conductivity) {
    if (vapour) {
      std::vector<S> mu(nc), kk;
      for (std::size_t i = 0; i < nc; ++i) mu[i] = gas_viscosity(*mix.comps[i], t);
      out.mu = wilke_mix(mix.comps, x, mu, mu);
      if (wants.conductivity) {
        kk.resize(nc);
        for (std::size_t i = 0; i < nc; ++i) kk[i] = gas_conductivity(*mix.comps[i], t, mu[i]);
        out.k = wilke_mix(mix.comps, x, kk, mu);
      }
    } else {
      S lnmu(0.0), k(0.0);
      for (std::size_t i = 0; i < nc; ++i) {
        if (wants.viscosity) lnmu += x[i] * log(liquid_viscosity(*mix.comps[i], t));
        if (wants.conductivity) k += x[i] * liquid_conductivity(*mix.comps[i], t);
      }
      out.mu = exp(lnmu);
      out.k = k;
    }
  }
  if (wants.surface_tension) {
    S sig(0.0);
    for (std::size_t i = 0; i < nc; ++i) sig += x[i] * surface_tension(*mix.comps[i], t);
    out.sigma = sig;
  }
}

}  // namespace qrorb::props
