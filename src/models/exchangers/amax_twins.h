// Derivative twins of the kettle-bundle block, called by the UA exchanger's derivative code; not
// exported. Each active argument is (value, derivative array, leading dimension).
#pragma once

#include "qrorb/export.h"

extern "C" {

// Declares the forward-derivative counterparts of the covered-fraction function and of the block's
// rows. Both take the number of derivative directions in g_p and return values in f with their
// derivatives in g_f. Integer arguments such as method and orientation select a formula and so
// carry no derivatives.
void G_KAV_FCTCVRD(const qr_int* g_p, const double* h, const double* g_h, const qr_int* ldg_h, double* f, double* g_f,
                   const qr_int* ldg_f, const qr_int* method, const qr_int* orientation, const qr_int* unused1,
                   const qr_int* unused2, const qr_int* unused3);

// Uses the same rows() template as the plain residual, so row order and count agree: three bundles
// give 4 + 3 + 3 = 10 rows, and a row of 5 on entry fills 6 to 15 and comes back as 15.
void G_KAV_AMAXRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f, double* g_f,
                   const qr_int* ldg_f, const char* model, qr_int* row, const qr_int* method, const qr_int* source,
                   const qr_int* orientation, const qr_int* n, const double* area, const double* g_area,
                   const qr_int* ldg_area, const double* at, const double* g_at, const qr_int* ldg_at,
                   const double* ac, const double* g_ac, const qr_int* ldg_ac, const double* au, const double* g_au,
                   const qr_int* ldg_au, const double* aer, const double* g_aer, const qr_int* ldg_aer,
                   const double* d, const double* g_d, const qr_int* ldg_d, const double* ltop, const double* g_ltop,
                   const qr_int* ldg_ltop, const double* lbot, const double* g_lbot, const qr_int* ldg_lbot,
                   const double* span, const double* g_span, const qr_int* ldg_span, const double* levels,
                   const double* g_levels, const qr_int* ldg_levels, const double* rel, const double* g_rel,
                   const qr_int* ldg_rel, const double* biases, const double* g_biases, const qr_int* ldg_biases,
                   const qr_int* unused, const qr_int* msg_unit, qr_int* ierr, qr_len model_len);
}
