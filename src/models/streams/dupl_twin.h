// The derivative twin of KAV_DUPLRES (not exported): g_p_, X and F each with their derivative
// array and leading dimension, the residual arguments NSS .. DUPL_OPT, and an error counter it
// does not read (19 arguments).
#pragma once

#include "qrorb/export.h"

extern "C" void G_KAV_DUPLRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                              double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* unused4,
                              const qr_int* nout, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                              const qr_int* volunit, const double* massfac, const double* volfac,
                              const qr_int* gen_opt, const qr_int* dupl_opt, const qr_int* ierr);
