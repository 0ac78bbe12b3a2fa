// The calculator's derivative twins: C entry points of the library, not exported.
#pragma once

#include "qrorb/export.h"

extern "C" {

// Calculator::twin calls this with g_p_ directions; g_x and g_f carry the derivatives beside x and
// f, each with its own leading dimension. ld is the leading dimension of instr, for which the
// caller passes MAXINSTR, not the count in ninstr.
void G_KAV_MATHRES(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                   double* g_f, const qr_int* ldg_f, const qr_int* nops, const qr_int* nopvar, const qr_int* optype,
                   const qr_int* nconn, const qr_int* conn, const qr_int* instr, const qr_int* ninstr,
                   const qr_int* ld, const qr_int* gen_opt, qr_int* ierr);

void G_KAV_RPNINTRP(const qr_int* g_p_, const qr_int* instr, const qr_int* n, const double* x, const double* g_x,
                    const qr_int* ldg_x, double* result, double* g_result, const qr_int* ldg_result, const qr_int* ld,
                    qr_int* ierr);

// depth is not const: push and pop share it with both stacks, so they must be given the same
// three.
void G_KAV_PUSHSTK(const qr_int* g_p_, double* stack, double* g_stack, const qr_int* ldg_stack, qr_int* depth,
                   const double* value, const double* g_value, const qr_int* ldg_value, qr_int* ierr);

// The value is returned, its derivatives go to g_value.
double G_KAV_POPSTK(const qr_int* g_p_, double* stack, double* g_stack, const qr_int* ldg_stack, qr_int* depth,
                    qr_int* ierr, double* g_value);
}
