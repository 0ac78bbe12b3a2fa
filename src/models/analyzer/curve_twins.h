// Derivative twins of the assay's curve routines (not exported; the assay's derivative twin
// calls them). g_p_ first; each active argument as (value, derivative array with one row per
// direction, leading dimension).
#pragma once

#include "qrorb/export.h"

extern "C" {

// KAV_D86 with the nine-point curve T9 and the temperatures T active (11 arguments).
void G_KAV_D86(const qr_int* g_p_, const double* T9, const double* g_T9, const qr_int* ldg_T9, const double* P,
               const qr_int* N, double* T, double* g_T, const qr_int* ldg_T, const qr_int* CRACKING,
               const qr_int* METHOD);

// KAV_D1160 likewise (9 arguments).
void G_KAV_D1160(const qr_int* g_p_, const double* T9, const double* g_T9, const qr_int* ldg_T9, const double* P,
                 const qr_int* N, double* T, double* g_T, const qr_int* ldg_T);

}  // extern "C"
