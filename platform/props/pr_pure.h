// Pure-component and mixing terms of Peng-Robinson (1976), shared by the template on any scalar
// and the closed-form derivatives.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "props/databank.h"
#include "props/ideal_gas.h"

namespace qrorb::props {

// The components of a request and their binary interaction parameters (empty: all zero).
struct Mixture {
  std::vector<const Component*> comps;
  std::vector<double> kij;  // n x n, row-major, symmetric
  double k(std::size_t i, std::size_t j) const { return kij.empty() ? 0.0 : kij[i * comps.size() + j]; }
};

inline constexpr double kSqrt2 = 1.4142135623730951;

// Temperature-independent constants of one component: sqrt(ac), kappa and the co-volume b.
struct PureConstants {
  double sac, kappa, b;
};

inline PureConstants pure_constants(const Component& c) {
  const double r = kGasConstant;
  const double w = c.omega;
  const double kappa = w <= 0.491 ? 0.37464 + 1.54226 * w - 0.26992 * w * w
                                  : 0.379642 + 1.48503 * w - 0.164423 * w * w + 0.016666 * w * w * w;
  return {std::sqrt(0.45724 * r * r * c.tc * c.tc / c.pc), kappa, 0.07780 * r * c.tc / c.pc};
}

// Attraction a_i = s^2 with s = sqrt(ac) |1 + kappa (1 - sqrt(T/Tc))|, and ts = T ds/dT.
// Far above Tc the bracket turns negative while a_i grows again; s is the root sqrt(a_i) >= 0,
// so that a_ij = sqrt(a_i a_j) (1 - k_ij) keeps its sign.
template <class S>
void attraction_root(const PureConstants& k, double tc, const S& t, S& s, S& ts) {
  using std::sqrt;
  const S str = sqrt(t / tc);
  s = k.sac * (1.0 + k.kappa * (1.0 - str));
  ts = -0.5 * k.sac * k.kappa * str;
  if (s < 0.0) {
    s = -s;
    ts = -ts;
  }
}

// out_i = sum_j x_j s_j (1 - k_ij); with every k_ij zero all entries are the same sum.
template <class S, class X>
void mix_row(const Mixture& mix, const std::vector<X>& x, const std::vector<S>& s, std::vector<S>& out) {
  const std::size_t nc = mix.comps.size();
  if (mix.kij.empty()) {
    S sum(0.0);
    for (std::size_t j = 0; j < nc; ++j) sum += x[j] * s[j];
    for (std::size_t i = 0; i < nc; ++i) out[i] = sum;
    return;
  }
  for (std::size_t i = 0; i < nc; ++i) {
    S sum(0.0);
    for (std::size_t j = 0; j < nc; ++j) sum += x[j] * s[j] * (1.0 - mix.k(i, j));
    out[i] = sum;
  }
}

}  // namespace qrorb::props
