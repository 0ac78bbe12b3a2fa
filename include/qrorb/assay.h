/* Curve routines of the distillation assay: the TBP curve of a stream and its least-squares
   refinement, and the conversions of TBP temperatures to ASTM D86 and ASTM D1160 temperatures.
   Every argument is passed by pointer; arrays are 1-based; temperatures in R, percentages in
   percent. */
#ifndef QRORB_ASSAY_H
#define QRORB_ASSAY_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* TBP temperatures TEMPS(M) at the percentages PCT(M) of the N components (amounts, molecular
   weights, boiling points, densities; ORDER: component numbers by ascending boiling point;
   LEFT_OUT: a component set to zero). BASIS 1 volume, 2 weight; METHOD 2 or 3 refines the
   linear curve by KAV_TBPPNT. COEF(NP), CUM(N), FRAC(N), Z, G and WEIGHTS (max(N, 15) each),
   U(ROWS, NP), V(NP, NP) and FITWORK (max(4 NP + ROWS, 15); callers pass FRAC) are work.
   UNUSED18 and UNUSED30 are not read. Bad input adds one to IERR and writes nothing further. */
QRORB_API void KAV_TBP(const qr_int* N, const double* AMOUNTS, const double* MW, const double* TB, const double* RHO,
                       double* BASIS_AMOUNTS, const qr_int* ORDER, const qr_int* LEFT_OUT, const double* PCT,
                       const qr_int* M, double* TEMPS, const qr_int* BASIS, const qr_int* METHOD, const double* ENDS,
                       double* COEF, const qr_int* NORD, const double* WINDOW, const void* UNUSED18, double* CUM,
                       double* FRAC, double* Z, double* G, double* WEIGHTS, const double* TOL, double* U, double* V,
                       double* FITWORK, const qr_int* ROWS, const qr_int* NP, const void* UNUSED30, qr_int* IERR);

/* The least-squares refinement of the linear temperatures TEMPS(M) over the NPTS points of
   KAV_TBP (cumulative fractions CUM, temperatures G); boxes to the unit of the setting "ERR". */
QRORB_API void KAV_TBPPNT(double* TEMPS, const double* PCT, const qr_int* M, const double* ENDS, const double* WINDOW,
                          const double* CUM, const qr_int* NPTS, double* Z, double* G, double* COEF,
                          const qr_int* NORD, double* WEIGHTS, const qr_int* METHOD, double* U, double* V,
                          double* FITWORK, const qr_int* ROWS, const qr_int* NP, qr_int* IERR);

/* T(N) at the percentages P(N): TBP on entry, D86 on return, from the nine-point TBP curve T9
   (0.05, 5, 10, 30, 50, 70, 90, 95, 99.95 percent). METHOD 2 the power correlation, any other
   the standard one; CRACKING > 0 removes the cracking correction. UNUSED7 is not read. */
QRORB_API void KAV_D86(const double* T9, const double* P, const qr_int* N, double* T, const qr_int* CRACKING,
                       const qr_int* METHOD, const void* UNUSED7);

/* T(N) at the percentages P(N): TBP on entry, D1160 on return below 50 percent. UNUSED5 and
   UNUSED6 are not read. */
QRORB_API void KAV_D1160(const double* T9, const double* P, const qr_int* N, double* T, const void* UNUSED5,
                         const void* UNUSED6);

QRORB_END_DECLS

#endif
