// Entry points of the curve fits: thin adapters over the templates instantiated on double.
#include "qrorb/curvefit.h"

#include "framework/curve_fit_spline.h"
#include "framework/piecewise_cubic.h"
#include "framework/svd.h"
#include "framework/svd_fit.h"

using namespace qrorb;

extern "C" {

QRORB_API void KAV_TB04AD(const qr_int* N, const double* X, const double* F, double* D, double* W) {
  curvefit::spline_slopes(*N, X, F, D, W);
}

QRORB_API double KAV_TG01BD(const qr_int* IV, const qr_int* N, const double* X, const double* F, const double* D,
                            const double* XX) {
  return curvefit::spline_value(*IV, *N, X, F, D, *XX);
}

QRORB_API void KAV_SPLINE(const qr_int* N, const double* X, const double* F, double* D, double* W, const double* XX,
                          double* YY) {
  *YY = curvefit::spline(*N, X, F, D, W, *XX);
}

QRORB_API void KAV_PWCUBIC(const qr_int* N, const double* X, const double* C, const double* XX, double* YY) {
  *YY = curvefit::piecewise_cubic(*N, X, C, *XX);
}

QRORB_API void KAV_SVDFIT(const double* X, const double* Y, const double* WT, const qr_int* NDATA, double* A,
                          const qr_int* MA, double* U, double* V, double* S, double* AFUNC, double* B,
                          const double* /*WORK_UNUSED*/, double* E, const qr_int* MAX_DATA, const qr_int* MAX_PARAM,
                          const qr_int* /*ITMAX_UNUSED*/, const double* TOL, double* CHISQ, qr_int* IERR) {
  curvefit::svd_fit(X, Y, WT, *NDATA, A, *MA, U, V, S, AFUNC, B, E, curvefit::FitLimits{*MAX_DATA, *MAX_PARAM}, *TOL,
                    *CHISQ, *IERR);
}

QRORB_API void KAV_SVDPOLY(const double* XX, double* P, const qr_int* NP) { curvefit::polynomial_basis(*XX, P, *NP); }

QRORB_API void KAV_SVDSOLVE(const qr_int* N, const qr_int* P, const double* S, const double* U, const qr_int* LDU,
                            const double* V, const qr_int* LDV, const double* TOL, const double* B, double* A) {
  curvefit::truncated_solve(*N, *P, S, U, *LDU, V, *LDV, *TOL, B, A);
}

QRORB_API void DSVDC(double* X, const qr_int* LDX, const qr_int* N, const qr_int* P, double* S, double* E, double* U,
                     const qr_int* LDU, double* V, const qr_int* LDV, double* WORK, const qr_int* JOB, qr_int* INFO) {
  *INFO = linalg::dsvdc(X, *LDX, *N, *P, S, E, U, *LDU, V, *LDV, WORK, *JOB);
}

}  // extern "C"
