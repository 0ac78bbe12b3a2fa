// Guarded scalar functions: base entry points and derivative forms.
#include "framework/guarded.h"

#include <bit>

#include "qrorb/guarded.h"
#include "qrorb_common/text_field.h"

namespace qrorb::guarded {

double pmax(double a, double b) {
  if (a >= b) return a;
  return dexp(a / b) * (b / kEuler);
}

void pmaxdx(double a, double b, double* p, double* dp) {
  if (a >= b) {
    *p = a;
    *dp = 1.0;
    return;
  }
  *p = std::exp(a / b) * (b / kEuler);
  *dp = *p / b;
}

void lmtddx(std::int64_t mode, double d1, double d2, double* lm, double* dlm1, double* dlm2) {
  *lm = lmtd(mode, d1, d2);
  if (lmtd_exact(mode, d1, d2)) {
    const double r = 1.0 / std::log(d1 / d2);
    *dlm1 = r - *lm * r / d1;
    *dlm2 = *lm * r / d2 - r;
  } else if (d1 != 0.0 && d2 != 0.0) {
    const double m = (std::cbrt(d1) + std::cbrt(d2)) / 2.0;
    *dlm1 = (m * m / 2.0) * std::pow(std::fabs(d1), -2.0 / 3.0);
    *dlm2 = (m * m / 2.0) * std::pow(std::fabs(d2), -2.0 / 3.0);
  } else {
    // A zero difference: forward differences on the cube-root form.
    const double h1 = kLmtdStepFactor * (std::fabs(d1) + 1.0);
    *dlm1 = (lmtd<double>(0, d1 + h1, d2) - *lm) / h1;
    const double h2 = kLmtdStepFactor * (std::fabs(d2) + 1.0);
    *dlm2 = (lmtd<double>(0, d1, d2 + h2) - *lm) / h2;
  }
}

namespace {
// Value and slope of a guarded function from its twin at one direction.
template <class F>
void value_and_slope(double x, F f, double* y, double* dy) {
  ad::WidthScope scope(1);
  ad::Fwd xf(x);
  xf.d[0] = 1.0;
  const ad::Fwd r = f(xf);
  *y = r.v;
  *dy = r.d[0];
}
}  // namespace

}  // namespace qrorb::guarded

namespace g = qrorb::guarded;

extern "C" {

QRORB_API double KAV_INT2REAL(const qr_int* i) { return std::bit_cast<double>(*i); }

QRORB_API double KAV_DEXP(const double* x) { return g::dexp(*x); }
QRORB_API void KAV_DEXPDX(const double* x, double* y, double* dy) {
  g::value_and_slope(
      *x, [](const qrorb::ad::Fwd& v) { return g::dexp(v); }, y, dy);
}
QRORB_API double KAV_DEXP1(const double* x) { return g::dexp1(*x); }
QRORB_API double KAV_DLN(const double* x) { return g::dln(*x); }
QRORB_API void KAV_DLNDX(const double* x, double* y, double* dy) {
  g::value_and_slope(
      *x, [](const qrorb::ad::Fwd& v) { return g::dln(v); }, y, dy);
}
QRORB_API double KAV_DLOG(const double* x) { return g::dlog(*x); }
QRORB_API double KAV_DLOG1(const double* x, const double* floor) { return g::dlog1(*x, *floor); }
QRORB_API double KAV_SLN(const double* x) { return g::sln(*x); }
QRORB_API double KAV_DSQRT(const double* x) { return g::dsqrt(*x); }

QRORB_API void KAV_EPOWDX(const double* b, const double* p, double* y, double* dydb, double* dydp, const double* t,
                          const qr_logical* deriv) {
  *y = g::epow(*b, *p, *t, dydb, dydp, qrorb::text::is_true(*deriv));
}

QRORB_API double KAV_PMAX(const double* a, const double* b) { return g::pmax(*a, *b); }
QRORB_API void KAV_PMAXDX(const double* a, const double* b, double* p, double* dp) { g::pmaxdx(*a, *b, p, dp); }
QRORB_API double KAV_DMIN(const double* a, const double* b, const double* e) { return g::dmin(*a, *b, *e); }
QRORB_API double KAV_DMAX(const double* a, const double* b, const double* e) { return g::dmax(*a, *b, *e); }

QRORB_API void KAV_LMTD(const qr_int* mode, const double* d1, const double* d2, double* lm) {
  *lm = g::lmtd(*mode, *d1, *d2);
}
QRORB_API void KAV_LMTDDX(const qr_int* mode, const double* d1, const double* d2, double* lm, double* dlm1,
                          double* dlm2) {
  g::lmtddx(*mode, *d1, *d2, lm, dlm1, dlm2);
}
QRORB_API void KAV_DLMTDDX(const qr_int* mode, const double* d1, const double* d2, double* lm, double* dlm1,
                           double* dlm2) {
  g::lmtddx(*mode, *d1, *d2, lm, dlm1, dlm2);
}

QRORB_API void KAV_LINTERP(const qr_int* n, const double* xt, const double* yt, const double* x, double* y) {
  *y = g::linterp(*n, g::ArrayTable{xt, yt}, *x);
}

}  // extern "C"
