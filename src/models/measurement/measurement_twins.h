// The derivative twins of the measurement blocks (internal to the library, not exported).
#pragma once

#include "qrorb/export.h"

extern "C" {
void G_KAV_MEASRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                   double* f, double* g_f, const qr_int* ldg_f, const qr_int* nm, const qr_int* ns, const qr_int* mp,
                   const qr_int* pc, const qr_int* we, const qr_int* pidx, const qr_int* midx, const double* a,
                   const double* b, const qr_int* gen_opt, const void* unused14, const qr_int* msgunit, qr_int* ierr,
                   qr_len model_len);
// The body reads only g_p, the x and f arrays with their derivatives, n, m and layout. It never
// writes ierr, so the caller sets that to 0 before the call, as the selector's instance does.
void G_KAV_MSRCRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                   double* f, double* g_f, const qr_int* ldg_f, const qr_int* n, const qr_int* m,
                   const qr_int* layout, const qr_int* gen_opt, const void* spare, const qr_int* msgunit,
                   qr_int* ierr, qr_len model_len);
}
