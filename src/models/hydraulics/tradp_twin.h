// The derivative twin of KAV_TRADPRES (not exported): g_p_, MODEL, the triples of X and F, the
// residual arguments NC .. the thirty scale factors, the triples of the two records, the two
// fugacity vectors and the K-values, DSLOT, SIZED_TYPE (as residual argument 45), MSGUNIT, IERR
// (62 arguments and the length of MODEL).
#pragma once

#include "models/hydraulics/tradp_internal.h"
#include "qrorb/export.h"

extern "C" void G_KAV_TRADPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                               const qr_int* comps, qr_int* thermo_opt, const qr_int* downcomer,
                               const qr_int* gradient, QRORB_TRADP_FACTOR_PARAMS, double* tres1, double* g_tres1,
                               const qr_int* ldg_tres1, double* tres2, double* g_tres2, const qr_int* ldg_tres2,
                               double* fug1, double* g_fug1, const qr_int* ldg_fug1, double* fug2, double* g_fug2,
                               const qr_int* ldg_fug2, double* kval, double* g_kval, const qr_int* ldg_kval,
                               double* dslot, const qr_int* sized_type, const qr_int* msgunit, qr_int* ierr,
                               qr_len model_len);
