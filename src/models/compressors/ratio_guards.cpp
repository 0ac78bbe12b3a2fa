// Exported entry points of the guarded ratio power and logarithm.
#include "models/compressors/ratio_guards.h"

#include "qrorb/compr.h"

extern "C" {

QRORB_API double KAV_COMPR_DPOWR(const double* x, const double* y, const double* n, const double* y_min,
                                 const double* r_min) {
  return qrorb::compr::guarded_ratio_power(*x, *y, *n, *y_min, *r_min);
}

QRORB_API double KAV_COMPR_DLOGR(const double* x, const double* y, const double* y_min, const double* r_min) {
  return qrorb::compr::guarded_ratio_log(*x, *y, *y_min, *r_min);
}

}  // extern "C"
