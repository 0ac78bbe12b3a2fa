// The derivative twins of the packing fits (not exported): g_p_, then the result, a and c, each
// as value, derivative array and leading dimension (10 arguments).
#pragma once

#include "qrorb/export.h"

extern "C" void G_KAV_DPDUMP(const qr_int* g_p, double* y, double* g_y, const qr_int* ldg_y, const double* a,
                             const double* g_a, const qr_int* ldg_a, const double* c, const double* g_c,
                             const qr_int* ldg_c);
extern "C" void G_KAV_DPSTRUC(const qr_int* g_p, double* y, double* g_y, const qr_int* ldg_y, const double* a,
                              const double* g_a, const qr_int* ldg_a, const double* c, const double* g_c,
                              const qr_int* ldg_c);
