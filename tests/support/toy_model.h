/* The example model: a complete small model through the C interface, the way every model of
   the library is written (the library does not export it). Six variables, five equations
   (the last without entries), ten nonzeros, and an active scratch array of three values that
   the twin differentiates too. docs/writing-a-model.md walks through it. */
#ifndef QRORB_TEST_TOY_MODEL_H
#define QRORB_TEST_TOY_MODEL_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The position record: 1-based position of each variable in the host's variable vector. */
extern qr_int TOY_IDX[6];

/* Sizes: variables, equations, nonzeros. */
void KAV_TOYNMZ(qr_int* nvar, qr_int* neq, qr_int* nnz);
/* Positions from the first free one; returns the next free one. */
void KAV_TOYIDX(const qr_int* first, qr_int* next);
/* The pattern as a coordinate list, by equation: (rows[k], cols[k]), k < *count. */
void KAV_TOYSPR(qr_int* rows, qr_int* cols, qr_int* count);
/* Residuals at the host's variable vector x; counts an error where one cannot be evaluated. */
void KAV_TOYRES(const double* x, double* f, qr_int* errors);
/* The twin of the residual routine: g_p_, then (x, g_x, ld), (w, g_w, ld), (f, g_f, ld), errors. */
void G_KAV_TOYRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* w, double* g_w,
                  const qr_int* ldg_w, double* f, double* g_f, const qr_int* ldg_f, qr_int* errors);
/* The Jacobian: the standard arguments, GEN_OPT, the message unit, the error counter, the name's length. */
void KAV_TOYJAC(const char* name, const qr_int* nvar, const qr_int* m, const double* x, double* f, double* values,
                const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* map, const qr_int* offset,
                double* work, const qr_int* work_len, const qr_int* gen_opt, const qr_int* unit, qr_int* errors,
                qr_len name_len);

QRORB_END_DECLS

#endif
