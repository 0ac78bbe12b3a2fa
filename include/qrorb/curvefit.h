/* Curve fits: interpolating cubic spline, piecewise cubic, weighted least-squares polynomial
   fit by singular value decomposition, and the decomposition itself. Every argument is passed
   by pointer; arrays are 1-based and column-major. */
#ifndef QRORB_CURVEFIT_H
#define QRORB_CURVEFIT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Knot slopes D(1..N) of the cubic spline through (X, F); W(3, N) is work. */
QRORB_API void KAV_TB04AD(const qr_int* N, const double* X, const double* F, double* D, double* W);

/* The spline with knot slopes D at XX (IV: search mode; callers pass -1). */
QRORB_API double KAV_TG01BD(const qr_int* IV, const qr_int* N, const double* X, const double* F, const double* D,
                            const double* XX);

/* KAV_TB04AD, then YY = KAV_TG01BD(-1, ...) at XX. */
QRORB_API void KAV_SPLINE(const qr_int* N, const double* X, const double* F, double* D, double* W, const double* XX,
                          double* YY);

/* YY = the piecewise cubic with coefficients C(4, N-1) over the knots X at XX. */
QRORB_API void KAV_PWCUBIC(const qr_int* N, const double* X, const double* C, const double* XX, double* YY);

/* Weighted least-squares polynomial fit with MA coefficients to NDATA points. WORK_UNUSED and
   ITMAX_UNUSED are not read. Errors add one to IERR and are reported on standard output. */
QRORB_API void KAV_SVDFIT(const double* X, const double* Y, const double* WT, const qr_int* NDATA, double* A,
                          const qr_int* MA, double* U, double* V, double* S, double* AFUNC, double* B,
                          const double* WORK_UNUSED, double* E, const qr_int* MAX_DATA, const qr_int* MAX_PARAM,
                          const qr_int* ITMAX_UNUSED, const double* TOL, double* CHISQ, qr_int* IERR);

/* P(j) = XX^(j-1), j = 1..NP (P(1) always written). */
QRORB_API void KAV_SVDPOLY(const double* XX, double* P, const qr_int* NP);

/* A(1..P): the least-squares solution from the decomposition, singular values at or below
   TOL |S(1)| dropped. */
QRORB_API void KAV_SVDSOLVE(const qr_int* N, const qr_int* P, const double* S, const double* U, const qr_int* LDU,
                            const double* V, const qr_int* LDV, const double* TOL, const double* B, double* A);

/* Singular value decomposition of the N by P matrix X (destroyed); U may be the array X. */
QRORB_API void DSVDC(double* X, const qr_int* LDX, const qr_int* N, const qr_int* P, double* S, double* E, double* U,
                     const qr_int* LDU, double* V, const qr_int* LDV, double* WORK, const qr_int* JOB, qr_int* INFO);

/* Derivative twins: g_p_ directions; derivative arrays hold one row per direction. */
QRORB_API double G_KAV_TG01BD(const qr_int* g_p_, const qr_int* IV, const qr_int* N, const double* X, const double* F,
                              const double* g_F, const qr_int* ldg_F, const double* D, const double* g_D,
                              const qr_int* ldg_D, const double* XX, const double* g_XX, const qr_int* ldg_XX,
                              double* g_YY);

QRORB_API void G_KAV_PWCUBIC(const qr_int* g_p_, const qr_int* N, const double* X, const double* C, const double* XX,
                             const double* g_XX, const qr_int* ldg_XX, double* YY, double* g_YY,
                             const qr_int* ldg_YY);

QRORB_END_DECLS

#endif
