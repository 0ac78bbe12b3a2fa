// Derivative twins of the assay's curve routines (not exported; the assay's derivative twin
// calls them). g_p_ first; each active argument as (value, derivative array with one row per
// direction, leading dimension).
#pragma once

#include "qrorb/export.h"

extern "C" {

// KAV_TBP (54 arguments): X, AMT, TCUT, COEF, XCUM, FRAC, YW, TPT, U, V and WORK active; the
// component data, percentages, weights and settings passive. FRAC and WORK may be one array.
void G_KAV_TBP(const qr_int* g_p_, const qr_int* NC, const double* X, const double* g_X, const qr_int* ldg_X,
               const double* MW, const double* TB, const double* RHO, double* AMT, double* g_AMT,
               const qr_int* ldg_AMT, const qr_int* ORDER, const qr_int* IEXCL, const double* PCT, const qr_int* NPCT,
               double* TCUT, double* g_TCUT, const qr_int* ldg_TCUT, const qr_int* BASIS, const qr_int* METH,
               const double* PRANGE, double* COEF, double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD,
               const double* WIN0, const void* UNUSED27, double* XCUM, double* g_XCUM, const qr_int* ldg_XCUM,
               double* FRAC, double* g_FRAC, const qr_int* ldg_FRAC, double* YW, double* g_YW, const qr_int* ldg_YW,
               double* TPT, double* g_TPT, const qr_int* ldg_TPT, double* WGT, const double* DTMERGE, double* U,
               double* g_U, const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V, double* WORK,
               double* g_WORK, const qr_int* ldg_WORK, const qr_int* MAX_DATA, const qr_int* MAX_PARAM,
               const void* UNUSED53, qr_int* IERR);

// KAV_TBPPNT (36 arguments): TCUT, XCUM, YW, TPT, COEF, U, V and WORK active.
void G_KAV_TBPPNT(const qr_int* g_p_, double* TCUT, double* g_TCUT, const qr_int* ldg_TCUT, const double* PCT,
                  const qr_int* NPCT, const double* PRANGE, const double* WIN0, const double* XCUM,
                  const double* g_XCUM, const qr_int* ldg_XCUM, const qr_int* NPT, double* YW, double* g_YW,
                  const qr_int* ldg_YW, double* TPT, double* g_TPT, const qr_int* ldg_TPT, double* COEF,
                  double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD, double* WGT, const qr_int* METH,
                  double* U, double* g_U, const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V,
                  double* WORK, double* g_WORK, const qr_int* ldg_WORK, const qr_int* MAX_DATA,
                  const qr_int* MAX_PARAM, qr_int* IERR);

// KAV_D86 with the nine-point curve T9 and the temperatures T active (11 arguments).
void G_KAV_D86(const qr_int* g_p_, const double* T9, const double* g_T9, const qr_int* ldg_T9, const double* P,
               const qr_int* N, double* T, double* g_T, const qr_int* ldg_T, const qr_int* CRACKING,
               const qr_int* METHOD);

// KAV_D1160 likewise (9 arguments).
void G_KAV_D1160(const qr_int* g_p_, const double* T9, const double* g_T9, const qr_int* ldg_T9, const double* P,
                 const qr_int* N, double* T, double* g_T, const qr_int* ldg_T);

}  // extern "C"
