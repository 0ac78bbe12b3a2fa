#include "framework/blas1_stepwise.h"

#include <cmath>

namespace qrorb::blas::stepwise {

using ad::Fwd;

Fwd nrm2(std::int64_t n, const Fwd* x) {
  if (n < 1) return Fwd(0.0);
  const double value = blas::value_nrm2(n, x);  // the value of the base's BLAS call
  if (n == 1) {
    Fwd norm = abs(x[0]);
    norm.v = value;
    return norm;
  }
  // scale = the largest magnitude so far, ssq = the sum of squares in units of scale.
  Fwd scale(0.0), ssq(1.0);
  for (std::int64_t i = 0; i < n; ++i) {
    if (x[i].v == 0.0) continue;
    const Fwd w = abs(x[i]);
    if (scale < w) {
      const Fwd r = scale / w;
      ssq = 1.0 + ssq * (r * r);
      scale = w;
    } else {
      const Fwd r = w / scale;
      ssq = ssq + r * r;
    }
  }
  Fwd norm = scale * sqrt(ssq);
  norm.v = value;
  return norm;
}

void rotg(Fwd& a, Fwd& b, Fwd& c, Fwd& s) {
  double rv = a.v, zv = b.v, cv = 0.0, sv = 0.0;
  blas::rotg(rv, zv, cv, sv);
  const Fwd scale = abs(a) + abs(b);
  if (scale.v == 0.0) {
    a = 0.0;
    b = 0.0;
    c = 1.0;
    s = 0.0;
    return;
  }
  const bool a_dominates = std::fabs(a.v) > std::fabs(b.v);
  const double sign_of_roe = (a_dominates ? a.v : b.v) < 0.0 ? -1.0 : 1.0;
  const Fwd as = a / scale, bs = b / scale;
  const Fwd q = as * as + bs * bs;  // at least 1/2: no square root at 0
  Fwd r = sign_of_roe * (scale * sqrt(q));
  r.v = rv;
  Fwd cc = a / r, ss = b / r;
  cc.v = cv;
  ss.v = sv;
  Fwd z = a_dominates ? ss : (cv != 0.0 ? 1.0 / cc : Fwd(1.0));
  z.v = zv;
  a = r;
  b = z;
  c = cc;
  s = ss;
}

void axpy(std::int64_t n, const Fwd& a, const Fwd* x, Fwd* y) {
  if (n < 1 || a.v == 0.0) return;
  blas::axpy(n, a, x, y);
}

}  // namespace qrorb::blas::stepwise
