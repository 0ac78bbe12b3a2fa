// Derivative twins of the least-squares fit, its back-substitution, its polynomial basis and the
// spline slopes (not exported; the TBP curve's and the assay's twins call them). g_p_ first;
// each active argument as (value, derivative array with one row per direction, leading
// dimension); the arguments of the base in their places, unused ones kept.
#pragma once

#include "qrorb/export.h"

extern "C" {

// KAV_SVDFIT (40 arguments): XD, YD, COEF, U, V, SVAL, AFUNC, B, the unused array and E active;
// the weights, the tolerance and CHISQ passive. Boxes to the standard output.
void G_KAV_SVDFIT(const qr_int* g_p_, const double* XD, const double* g_XD, const qr_int* ldg_XD, const double* YD,
                  const double* g_YD, const qr_int* ldg_YD, const double* WD, const qr_int* NDATA, double* COEF,
                  double* g_COEF, const qr_int* ldg_COEF, const qr_int* MA, double* U, double* g_U,
                  const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V, double* SVAL, double* g_SVAL,
                  const qr_int* ldg_SVAL, double* AFUNC, double* g_AFUNC, const qr_int* ldg_AFUNC, double* B,
                  double* g_B, const qr_int* ldg_B, const double* UNUSED29, const double* UNUSED30,
                  const qr_int* UNUSED31, double* E, double* g_E, const qr_int* ldg_E, const qr_int* MAX_DATA,
                  const qr_int* MAX_PARAM, const qr_int* UNUSED37, const double* TOL, double* CHISQ, qr_int* IERR);

// KAV_SVDSOLVE (21 arguments).
void G_KAV_SVDSOLVE(const qr_int* g_p_, const qr_int* M, const qr_int* N, const double* SVAL, const double* g_SVAL,
                    const qr_int* ldg_SVAL, const double* U, const double* g_U, const qr_int* ldg_U,
                    const qr_int* LDU, const double* V, const double* g_V, const qr_int* ldg_V, const qr_int* LDV,
                    const double* TOL, const double* B, const double* g_B, const qr_int* ldg_B, double* COEF,
                    double* g_COEF, const qr_int* ldg_COEF);

// KAV_SVDPOLY (8 arguments).
void G_KAV_SVDPOLY(const qr_int* g_p_, const double* XV, const double* g_XV, const qr_int* ldg_XV, double* P,
                   double* g_P, const qr_int* ldg_P, const qr_int* NP);

// KAV_TB04AD (10 arguments): the knot values active, the abscissae constant; WA passive work.
void G_KAV_TB04AD(const qr_int* g_p_, const qr_int* N, const double* XK, const double* FK, const double* g_FK,
                  const qr_int* ldg_FK, double* DK, double* g_DK, const qr_int* ldg_DK, double* WA);

// KAV_SPLINE (16 arguments): the slopes as G_KAV_TB04AD gives them, then the spline's value at XX
// with the interval search of mode -1; the knot values, slopes, XX and YY active, the abscissae
// and the tridiagonal work W passive.
void G_KAV_SPLINE(const qr_int* g_p_, const qr_int* N, const double* XK, const double* FK, const double* g_FK,
                  const qr_int* ldg_FK, double* DK, double* g_DK, const qr_int* ldg_DK, double* W, const double* XX,
                  const double* g_XX, const qr_int* ldg_XX, double* YY, double* g_YY, const qr_int* ldg_YY);

}  // extern "C"
