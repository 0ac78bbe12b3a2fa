// Derivative twins of the curve fits: the base templates instantiated on the forward-mode type.
// Derivative arrays hold one row per direction: element j's derivative along direction i is at
// g[(i-1) + (j-1) ldg]. Only rows 1..g_p_ of a written derivative are touched.
#include "framework/arena.h"
#include "framework/curve_fit_spline.h"
#include "framework/fwd.h"
#include "framework/piecewise_cubic.h"
#include "framework/twin.h"
#include "qrorb/curvefit.h"

using qrorb::ad::Fwd;

extern "C" {

QRORB_API double G_KAV_TG01BD(const qr_int* g_p_, const qr_int* IV, const qr_int* N, const double* X, const double* F,
                              const double* g_F, const qr_int* ldg_F, const double* D, const double* g_D,
                              const qr_int* ldg_D, const double* XX, const double* g_XX, const qr_int* /*ldg_XX*/,
                              double* g_YY) {
  return qrorb::twin::run(*g_p_, [&] {
    qrorb::twin::Frame frame;
    const Fwd* f = frame.in(F, g_F, *ldg_F, *N).data();
    const Fwd* d = frame.in(D, g_D, *ldg_D, *N).data();
    const Fwd y = qrorb::curvefit::spline_value(*IV, *N, X, f, d, qrorb::twin::in(XX, g_XX, 1));
    qrorb::twin::out_derivatives(y, g_YY, 1);
    return y.v;
  });
}

QRORB_API void G_KAV_PWCUBIC(const qr_int* g_p_, const qr_int* N, const double* X, const double* C, const double* XX,
                             const double* g_XX, const qr_int* /*ldg_XX*/, double* YY, double* g_YY,
                             const qr_int* /*ldg_YY*/) {
  qrorb::twin::run(*g_p_, [&] {
    const Fwd y = qrorb::curvefit::piecewise_cubic(*N, X, C, qrorb::twin::in(XX, g_XX, 1));
    *YY = y.v;
    qrorb::twin::out_derivatives(y, g_YY, 1);
  });
}

}  // extern "C"
