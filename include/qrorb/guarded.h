/* Guarded scalar functions, their derivative forms (DX) and their derivative twins (G_).
   A twin takes g_p_ first, every active real as (value, derivative array, leading dimension)
   and, for a function, the derivative array of the result and its leading dimension last. */
#ifndef QRORB_GUARDED_H
#define QRORB_GUARDED_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The real whose 64 bits are those of the integer (no numeric conversion). */
QRORB_API double KAV_INT2REAL(const qr_int* i);

QRORB_API double KAV_DEXP(const double* x);
QRORB_API void KAV_DEXPDX(const double* x, double* y, double* dy);
QRORB_API double KAV_DEXP1(const double* x);
QRORB_API double KAV_DLN(const double* x);
QRORB_API void KAV_DLNDX(const double* x, double* y, double* dy);
QRORB_API double KAV_DLOG(const double* x);
QRORB_API double KAV_DLOG1(const double* x, const double* floor);
QRORB_API double KAV_SLN(const double* x);
QRORB_API double KAV_DSQRT(const double* x);
QRORB_API void KAV_EPOWDX(const double* b, const double* p, double* y, double* dydb, double* dydp, const double* t,
                          const qr_logical* deriv);
QRORB_API double KAV_PMAX(const double* a, const double* b);
QRORB_API void KAV_PMAXDX(const double* a, const double* b, double* p, double* dp);
QRORB_API double KAV_DMIN(const double* a, const double* b, const double* e);
QRORB_API double KAV_DMAX(const double* a, const double* b, const double* e);
QRORB_API void KAV_LMTD(const qr_int* mode, const double* d1, const double* d2, double* lm);
QRORB_API void KAV_LMTDDX(const qr_int* mode, const double* d1, const double* d2, double* lm, double* dlm1,
                          double* dlm2);
QRORB_API void KAV_DLMTDDX(const qr_int* mode, const double* d1, const double* d2, double* lm, double* dlm1,
                           double* dlm2);
QRORB_API void KAV_LINTERP(const qr_int* n, const double* xt, const double* yt, const double* x, double* y);

/* ---- derivative twins */
QRORB_API double G_KAV_DEXP(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                            double* g_res, const qr_int* ldg_res);
QRORB_API double KAV_GDEXP(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res,
                           const qr_int* ldg_res);
QRORB_API double G_KAV_DEXP1(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                             double* g_res, const qr_int* ldg_res);
QRORB_API double G_KAV_DLN(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res,
                           const qr_int* ldg_res);
QRORB_API double G_KAV_DLOG1(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                             const double* floor, double* g_res, const qr_int* ldg_res);
QRORB_API double G_KAV_SLN(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res,
                           const qr_int* ldg_res);
QRORB_API double G_KAV_DSQRT(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                             double* g_res, const qr_int* ldg_res);
QRORB_API double G_KAV_DMIN(const qr_int* g_p_, const double* a, const double* g_a, const qr_int* ldg_a,
                            const double* b, const double* g_b, const qr_int* ldg_b, const double* e, double* g_res,
                            const qr_int* ldg_res);
QRORB_API double G_KAV_DMAX(const qr_int* g_p_, const double* a, const double* g_a, const qr_int* ldg_a,
                            const double* b, const double* g_b, const qr_int* ldg_b, const double* e, double* g_res,
                            const qr_int* ldg_res);
QRORB_API void G_KAV_LINTERP(const qr_int* g_p_, const qr_int* n, const double* xt, const double* g_xt,
                             const qr_int* ldg_xt, const double* yt, const double* g_yt, const qr_int* ldg_yt,
                             const double* x, const double* g_x, const qr_int* ldg_x, double* y, double* g_y,
                             const qr_int* ldg_y);
QRORB_API void G_KAV_LMTD(const qr_int* g_p_, const qr_int* mode, const double* d1, const double* g_d1,
                          const qr_int* ldg_d1, const double* d2, const double* g_d2, const qr_int* ldg_d2,
                          double* lm, double* g_lm, const qr_int* ldg_lm);
QRORB_API void G_KAV_EPOWDX(const qr_int* g_p_, const double* b, const double* g_b, const qr_int* ldg_b,
                            const double* p, double* y, double* g_y, const qr_int* ldg_y, double* dydb, double* dydp,
                            const double* t, const qr_logical* deriv);

QRORB_END_DECLS

#endif
