// Roots of the Peng-Robinson compressibility cubic
//   f(Z) = Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3) = 0
// for A, B >= 0. The vapour takes the largest root, the liquid the smallest root above B (the
// largest root is always above B since f(B) = -2B^2 < 0), so no phase ever gets an impossible
// root. The root is found on values; its derivatives follow from the implicit-function rule
// dZ = -(f_A dA + f_B dB) / f_Z, applied in the scalar type, so they are exact at every order.
#pragma once

#include <cmath>

#include "props/dual2.h"

namespace qrorb::props {

enum class Root { kVapour, kLiquid };

namespace detail {

inline double cubic_f(double z, double a, double b) {
  return ((z - (1.0 - b)) * z + (a - 3.0 * b * b - 2.0 * b)) * z - (a * b - b * b - b * b * b);
}
inline double cubic_fz(double z, double a, double b) {
  return (3.0 * z - 2.0 * (1.0 - b)) * z + (a - 3.0 * b * b - 2.0 * b);
}

// Newton polish of a root estimate; the iteration stops when it no longer improves.
inline double polish(double z, double a, double b) {
  for (int it = 0; it < 60; ++it) {
    const double fz = cubic_fz(z, a, b);
    if (fz == 0.0) break;
    const double step = cubic_f(z, a, b) / fz;
    const double zn = z - step;
    if (!std::isfinite(zn)) break;
    if (std::fabs(step) <= 1e-15 * std::fmax(1.0, std::fabs(z))) {
      z = zn;
      break;
    }
    z = zn;
  }
  return z;
}

}  // namespace detail

// The root on values.
inline double cubic_root_value(double a, double b, Root which) {
  const double c2 = -(1.0 - b), c1 = a - 3.0 * b * b - 2.0 * b, c0 = -(a * b - b * b - b * b * b);
  // Start above every root (Cauchy bound) and beyond the inflection point (-c2/3): Newton then
  // descends monotonically onto the largest root.
  double z = 1.0 + std::fmax(std::fabs(c2), std::fmax(std::fabs(c1), std::fabs(c0)));
  for (int it = 0; it < 200; ++it) {
    const double fz = detail::cubic_fz(z, a, b);
    if (fz <= 0.0) break;
    const double step = detail::cubic_f(z, a, b) / fz;
    z -= step;
    if (std::fabs(step) <= 1e-14 * std::fmax(1.0, std::fabs(z))) break;
  }
  const double zmax = detail::polish(z, a, b);
  if (which == Root::kVapour) return zmax;
  // Deflate: f(Z) = (Z - zmax)(Z^2 + p Z + q).
  const double p = c2 + zmax, q = c1 + zmax * p;
  const double disc = p * p - 4.0 * q;
  if (disc < 0.0) return zmax;
  const double sq = std::sqrt(disc);
  // Numerically stable pair of quadratic roots.
  const double t = -0.5 * (p + (p >= 0.0 ? sq : -sq));
  double r1 = t, r2 = t != 0.0 ? q / t : t;
  if (r1 > r2) std::swap(r1, r2);
  for (double r : {r1, r2}) {
    if (r > b && r < zmax) {
      const double rp = detail::polish(r, a, b);
      if (rp > b && rp <= zmax) return rp;
    }
  }
  return zmax;
}

// The partial derivatives of f at a root, in the scalar type of A and B.
template <class S>
void cubic_partials(const S& z, const S& a, const S& b, S& fz, S& fa, S& fb) {
  fz = (3.0 * z - 2.0 * (1.0 - b)) * z + (a - 3.0 * b * b - 2.0 * b);
  fa = z - b;
  fb = z * z - (6.0 * b + 2.0) * z - a + 2.0 * b + 3.0 * b * b;
  // At a double root f_Z vanishes and the derivative is unbounded; keep it finite.
  if (std::fabs(value(fz)) < 1e-12) fz = S(value(fz) < 0.0 ? -1e-12 : 1e-12);
}

inline double cubic_root(double a, double b, Root which) { return cubic_root_value(a, b, which); }

inline qrorb::ad::Fwd cubic_root(const qrorb::ad::Fwd& a, const qrorb::ad::Fwd& b, Root which) {
  const double z = cubic_root_value(a.v, b.v, which);
  double fz = 0, fa = 0, fb = 0;
  cubic_partials(z, a.v, b.v, fz, fa, fb);
  qrorb::ad::Fwd r(z);
  const int w = qrorb::ad::width();
  for (int i = 0; i < w; ++i) r.d[i] = -(fa * a.d[i] + fb * b.d[i]) / fz;
  return r;
}

template <class S>
Dual2<S> cubic_root(const Dual2<S>& a, const Dual2<S>& b, Root which) {
  const S z = cubic_root(a.v, b.v, which);
  S fz, fa, fb;
  cubic_partials(z, a.v, b.v, fz, fa, fb);
  return Dual2<S>(z, -(fa * a.t + fb * b.t) / fz, -(fa * a.p + fb * b.p) / fz);
}

}  // namespace qrorb::props
