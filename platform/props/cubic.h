// Roots of the Peng-Robinson compressibility cubic
//   f(Z) = Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3) = 0,   A, B >= 0,
// solved for the excess u = Z - B, which keeps the liquid root's distance from its co-volume
// accurate however small it is (ln(Z - B) enters the fugacity and the entropy):
//   g(u) = u^3 + (4B - 1) u^2 + (A + 2B^2 - 4B) u - 2B^2 = 0.
// g(0) = -2B^2 < 0, so the largest root is always positive. The vapour takes the largest root,
// the liquid the smallest positive one; no phase ever gets an impossible root. The root is found
// on values; its derivatives follow from the implicit-function rule du = -(g_A dA + g_B dB) / g_u,
// applied in the scalar type, so they are exact at every order.
#pragma once

#include <cmath>
#include <utility>

#include "props/dual2.h"

namespace qrorb::props {

enum class Root { kVapour, kLiquid };

namespace detail {

struct Cubic {
  double d2, d1, d0;
  double g(double u) const { return ((u + d2) * u + d1) * u + d0; }
  double gu(double u) const { return (3.0 * u + 2.0 * d2) * u + d1; }
};

// The root of g in [lo, hi], where g rises from g(lo) <= 0 to g(hi) >= 0: Newton from `u`, an
// end of the bracket from which the iterates approach the root from one side, every step kept
// inside the shrinking bracket, bisection when a step would leave it.
inline double rising_root(const Cubic& c, double lo, double hi, double u) {
  for (int it = 0; it < 400; ++it) {
    const double f = c.g(u);
    if (f == 0.0) return u;
    if (f < 0.0)
      lo = u;
    else
      hi = u;
    const double d = c.gu(u);
    double next = d != 0.0 ? u - f / d : 0.5 * (lo + hi);
    if (!(next >= lo && next <= hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - u) <= 1e-15 * std::fabs(next)) return next;
    u = next;
  }
  return u;
}

}  // namespace detail

// Smallest excess treated as positive: keeps ln(Z - B) finite when B^2 underflows.
inline constexpr double kMinExcess = 1e-300;

// The excess u = Z - B of the root on values. g(0) = -2B^2 <= 0 < g(ub) with ub the Cauchy
// bound, so every root the phases take lies in (0, ub). g has its local maximum at c1 and its
// local minimum at c2 (when it has them); the largest root lies above c2 unless g(c2) >= 0, and
// then it is the only positive root, below c1. The smallest positive root lies below c1 when
// g(c1) >= 0; otherwise g stays negative up to c2 and the largest root is the only one.
inline double cubic_excess_value(double a, double b, Root which) {
  const detail::Cubic c{4.0 * b - 1.0, a + 2.0 * b * b - 4.0 * b, -2.0 * b * b};
  const double ub = 1.0 + std::fmax(std::fabs(c.d2), std::fmax(std::fabs(c.d1), std::fabs(c.d0)));
  // Critical points of g: 3u^2 + 2 d2 u + d1 = 0, the pair computed without cancellation.
  const double disc = c.d2 * c.d2 - 3.0 * c.d1;
  double c1 = 0.0, c2 = 0.0;
  if (disc > 0.0) {
    const double s = std::sqrt(disc);
    const double far = c.d2 < 0.0 ? (s - c.d2) / 3.0 : -(s + c.d2) / 3.0;  // larger in magnitude
    const double near = far != 0.0 ? c.d1 / (3.0 * far) : 0.0;
    c1 = std::fmin(far, near);
    c2 = std::fmax(far, near);
  }
  double root = 0.0;
  if (!(disc > 0.0) || c2 <= 0.0) {
    root = detail::rising_root(c, 0.0, ub, ub);  // g rises over [0, ub]: one positive root
  } else {
    const double g1 = c1 > 0.0 ? c.g(c1) : -1.0, g2 = c.g(c2);
    // The root below c1, where g rises from g(0) to its local maximum g1 >= 0.
    auto below_c1 = [&] { return g1 == 0.0 ? c1 : detail::rising_root(c, 0.0, c1, 0.0); };
    if (g2 < 0.0) {
      root = which == Root::kLiquid && g1 >= 0.0 ? below_c1() : detail::rising_root(c, c2, ub, ub);
    } else if (g2 == 0.0) {
      root = which == Root::kLiquid && g1 >= 0.0 ? below_c1() : c2;  // c2 a double root
    } else {
      root = g1 >= 0.0 ? below_c1() : 0.0;  // the one positive root (none when B vanishes)
    }
  }
  if (!(root > kMinExcess) || !std::isfinite(root)) root = kMinExcess;
  return root;
}

// The partial derivatives of g at a root, in the scalar type of A and B.
template <class S>
void cubic_partials(const S& u, const S& a, const S& b, S& gu, S& ga, S& gb) {
  gu = (3.0 * u + 2.0 * (4.0 * b - 1.0)) * u + (a + 2.0 * b * b - 4.0 * b);
  ga = u;
  gb = 4.0 * u * u + (4.0 * b - 4.0) * u - 4.0 * b;
  // At a double root g_u vanishes and the derivative is unbounded; keep it finite.
  if (std::fabs(value(gu)) < 1e-14) gu = S(value(gu) < 0.0 ? -1e-14 : 1e-14);
}

inline double cubic_excess(double a, double b, Root which) { return cubic_excess_value(a, b, which); }

inline Fwd cubic_excess(const Fwd& a, const Fwd& b, Root which) {
  const double u = cubic_excess_value(a.v, b.v, which);
  double gu = 0, ga = 0, gb = 0;
  cubic_partials(u, a.v, b.v, gu, ga, gb);
  Fwd r(u);
  const int w = PropsWidth::get();
  for (int i = 0; i < w; ++i) r.d[i] = -(ga * a.d[i] + gb * b.d[i]) / gu;
  return r;
}

template <class S>
Dual2<S> cubic_excess(const Dual2<S>& a, const Dual2<S>& b, Root which) {
  const S u = cubic_excess(a.v, b.v, which);
  S gu, ga, gb;
  cubic_partials(u, a.v, b.v, gu, ga, gb);
  return Dual2<S>(u, -(ga * a.t + gb * b.t) / gu, -(ga * a.p + gb * b.p) / gu);
}

// The compressibility root Z = B + u.
template <class S>
S cubic_root(const S& a, const S& b, Root which) {
  return b + cubic_excess(a, b, which);
}

}  // namespace qrorb::props
