// Entry points of the assay's curve routines: thin adapters over the templates on double.
#include "framework/box.h"
#include "models/assay/curve_conversions.h"
#include "models/assay/tbp_curve.h"
#include "qrorb/assay.h"
#include "qrorb/kavlink.h"

namespace qrorb::assay {

// Only prints the box. It touches no error count, so code that wants the failure counted does that
// itself.
void report_refinement_failure() {
  box::framed(KAV_INT("ERR", 3), box::kError, {"  Error computing TBP using exponential algorithm "});
}

}  // namespace qrorb::assay

using namespace qrorb;

extern "C" {

// Repacks the flat argument list into three groups (components, request, fit arrays) and runs the
// template G_KAV_TBP differentiates. Scalars are read through their pointers at once, so none of
// these may be null, while arrays go on as pointers to the caller's own storage.
QRORB_API void KAV_TBP(const qr_int* N, const double* AMOUNTS, const double* MW, const double* TB, const double* RHO,
                       double* BASIS_AMOUNTS, const qr_int* ORDER, const qr_int* LEFT_OUT, const double* PCT,
                       const qr_int* M, double* TEMPS, const qr_int* BASIS, const qr_int* METHOD, const double* ENDS,
                       double* COEF, const qr_int* NORD, const double* WINDOW, const void* /*UNUSED18*/, double* CUM,
                       double* FRAC, double* Z, double* G, double* WEIGHTS, const double* TOL, double* U, double* V,
                       double* FITWORK, const qr_int* ROWS, const qr_int* NP, const void* /*UNUSED30*/,
                       qr_int* IERR) {
  const assay::TbpComponents c{*N, MW, TB, RHO, ORDER, *LEFT_OUT, *BASIS, *TOL};
  const assay::TbpRequest r{PCT, *M, ENDS, *METHOD, *NORD, *WINDOW};
  // Filled by position, and not in argument order: COEF comes fourth here, after WEIGHTS.
  const assay::TbpPoints<double> pt{Z, G, WEIGHTS, COEF, U, V, FITWORK, *ROWS, *NP};
  assay::tbp_curve(c, AMOUNTS, BASIS_AMOUNTS, r, TEMPS, CUM, FRAC, pt, *IERR);
}

// Refines an existing curve: CUM supplies its NPTS points, and TEMPS is handed over writable, so
// the caller's temperatures are updated in place.
QRORB_API void KAV_TBPPNT(double* TEMPS, const double* PCT, const qr_int* M, const double* ENDS, const double* WINDOW,
                          const double* CUM, const qr_int* NPTS, double* Z, double* G, double* COEF,
                          const qr_int* NORD, double* WEIGHTS, const qr_int* METHOD, double* U, double* V,
                          double* FITWORK, const qr_int* ROWS, const qr_int* NP, qr_int* IERR) {
  const assay::TbpRequest r{PCT, *M, ENDS, *METHOD, *NORD, *WINDOW};
  const assay::TbpPoints<double> pt{Z, G, WEIGHTS, COEF, U, V, FITWORK, *ROWS, *NP};
  assay::tbp_refine(TEMPS, r, CUM, *NPTS, pt, *IERR);
}

QRORB_API void KAV_D86(const double* T9, const double* P, const qr_int* N, double* T, const qr_int* CRACKING,
                       const qr_int* METHOD, const void* /*UNUSED7*/) {
  // Work space on the stack, new for each call, so calls share nothing through it. Its size is
  // fixed and does not grow with N.
  double scratch[assay::kD86Scratch];
  assay::d86(T9, P, *N, T, *CRACKING, *METHOD, scratch);
}

QRORB_API void KAV_D1160(const double* T9, const double* P, const qr_int* N, double* T, const void* /*UNUSED5*/,
                         const void* /*UNUSED6*/) {
  // Sized by this routine's own constant, separate from the one for D86.
  double scratch[assay::kD1160Scratch];
  assay::d1160(T9, P, *N, T, scratch);
}

}  // extern "C"
