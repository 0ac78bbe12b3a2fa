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

// Newton polish of a root estimate.
inline double polish(const Cubic& c, double u) {
  for (int it = 0; it < 60; ++it) {
    const double d = c.gu(u);
    if (d == 0.0) break;
    const double step = c.g(u) / d;
    const double un = u - step;
    if (!std::isfinite(un)) break;
    u = un;
    if (std::fabs(step) <= 1e-15 * std::fabs(u)) break;
  }
  return u;
}

}  // namespace detail

// Smallest excess treated as positive: keeps ln(Z - B) finite when B^2 underflows.
inline constexpr double kMinExcess = 1e-300;

// The excess u = Z - B of the root on values.
inline double cubic_excess_value(double a, double b, Root which) {
  const detail::Cubic c{4.0 * b - 1.0, a + 2.0 * b * b - 4.0 * b, -2.0 * b * b};
  // Start above every root (Cauchy bound) and beyond the inflection point: Newton then descends
  // monotonically onto the largest root.
  double u = 1.0 + std::fmax(std::fabs(c.d2), std::fmax(std::fabs(c.d1), std::fabs(c.d0)));
  for (int it = 0; it < 400; ++it) {
    const double d = c.gu(u);
    if (d <= 0.0) break;
    const double step = c.g(u) / d;
    u -= step;
    if (std::fabs(step) <= 1e-14 * std::fabs(u)) break;
  }
  const double umax = detail::polish(c, u);
  double root = umax;
  if (which == Root::kLiquid) {
    // Deflate: g(u) = (u - umax)(u^2 + p u + q), with q = -d0 / umax > 0.
    const double p = c.d2 + umax, q = c.d1 + umax * p;
    const double disc = p * p - 4.0 * q;
    if (disc >= 0.0 && p < 0.0) {  // two further real roots, both positive when p < 0 and q > 0
      const double t = -0.5 * (p - std::sqrt(disc));  // the larger of the two, computed stably
      const double small = t != 0.0 ? q / t : 0.0;
      for (double r : {small, t}) {
        if (r > 0.0 && r < umax) {
          const double rp = detail::polish(c, r);
          if (rp > 0.0 && rp <= umax) {
            root = rp;
            break;
          }
        }
      }
    }
  }
  if (!(root > kMinExcess) || !std::isfinite(root)) root = std::isfinite(root) && root > 0.0 ? kMinExcess : umax;
  if (!(root > kMinExcess)) root = kMinExcess;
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

inline qrorb::ad::Fwd cubic_excess(const qrorb::ad::Fwd& a, const qrorb::ad::Fwd& b, Root which) {
  const double u = cubic_excess_value(a.v, b.v, which);
  double gu = 0, ga = 0, gb = 0;
  cubic_partials(u, a.v, b.v, gu, ga, gb);
  qrorb::ad::Fwd r(u);
  const int w = qrorb::ad::width();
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
