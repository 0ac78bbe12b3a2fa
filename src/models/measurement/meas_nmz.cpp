// The measurement model's sizes: variables, equations and nonzeros of its blocks (the selector
// counted as a variable, in no row's count).
#include "models/measurement/meas_layout.h"
#include "qrorb/measurement.h"

extern "C" QRORB_API void KAV_MEASNMZ(const qr_int* nm, const qr_int* ns, const qr_int* mp, const qr_int* pc,
                                      const qr_int* we, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qr_int selector = *ns > 1 ? 1 : 0;
  *nvar = selector, *neq = 0, *nnz = 0;
  qrorb::measurement::MeasCursor cursor({*nm, *ns, *mp, *pc, we});
  // The main row: the sources, m, b and the multiplier; the plant-calculated-value row: c and m;
  // the weighted-error row: the sources, m, w and E.
  const qr_int sources = *ns > 0 ? *ns : 0, mult = *mp == 1 ? 1 : 0, calc = *pc == 1 ? 1 : 0;
  for (qr_int j = 1; j <= *nm; ++j) {
    const auto b = cursor.next();
    const qr_int w = b.error_row > 0 ? 1 : 0;
    *nnz += sources + mult + 2 * calc + 2 + (sources + 3) * w;
  }
  if (*nm >= 1) {
    *nvar = cursor.last_position();
    *neq = cursor.last_row();
  }
}
