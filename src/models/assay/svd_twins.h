// Derivative twins of the singular value decomposition and of the level-1 vector routines it
// calls (not exported; the least-squares fit's twin is their caller). g_p_ first; each active
// argument as (value, derivative array with one row per direction, leading dimension); a vector
// traversed with an increment has its derivative columns traversed with the same increment, a
// negative one starting from the far end. G_DDOT and G_DNRM2 return their value and write its
// derivatives into the vector after the base's arguments.
#pragma once

#include "qrorb/export.h"

extern "C" {

void G_DROTG(const qr_int* g_p_, double* a, double* g_a, const qr_int* ldg_a, double* b, double* g_b,
             const qr_int* ldg_b, double* c, double* g_c, const qr_int* ldg_c, double* s, double* g_s,
             const qr_int* ldg_s);

void G_DROT(const qr_int* g_p_, const qr_int* n, double* x, double* g_x, const qr_int* ldg_x, const qr_int* incx,
            double* y, double* g_y, const qr_int* ldg_y, const qr_int* incy, const double* c, const double* g_c,
            const qr_int* ldg_c, const double* s, const double* g_s, const qr_int* ldg_s);

void G_DSWAP(const qr_int* g_p_, const qr_int* n, double* x, double* g_x, const qr_int* ldg_x, const qr_int* incx,
             double* y, double* g_y, const qr_int* ldg_y, const qr_int* incy);

double G_DDOT(const qr_int* g_p_, const qr_int* n, const double* x, const double* g_x, const qr_int* ldg_x,
              const qr_int* incx, const double* y, const double* g_y, const qr_int* ldg_y, const qr_int* incy,
              double* g_res, const qr_int* ldg_res);

void G_DAXPY(const qr_int* g_p_, const qr_int* n, const double* a, const double* g_a, const qr_int* ldg_a,
             const double* x, const double* g_x, const qr_int* ldg_x, const qr_int* incx, double* y, double* g_y,
             const qr_int* ldg_y, const qr_int* incy);

void G_DSCAL(const qr_int* g_p_, const qr_int* n, const double* a, const double* g_a, const qr_int* ldg_a, double* x,
             double* g_x, const qr_int* ldg_x, const qr_int* incx);

double G_DNRM2(const qr_int* g_p_, const qr_int* n, const double* x, const double* g_x, const qr_int* ldg_x,
               const qr_int* incx, double* g_res, const qr_int* ldg_res);

// u may be the array x (with the same derivative array and leading dimensions).
void G_DSVDC(const qr_int* g_p_, double* x, double* g_x, const qr_int* ldg_x, const qr_int* ldx, const qr_int* n,
             const qr_int* p, double* s, double* g_s, const qr_int* ldg_s, double* e, double* g_e,
             const qr_int* ldg_e, double* u, double* g_u, const qr_int* ldg_u, const qr_int* ldu, double* v,
             double* g_v, const qr_int* ldg_v, const qr_int* ldv, double* work, double* g_work,
             const qr_int* ldg_work, const qr_int* job, qr_int* info);

}  // extern "C"
