/* Compressor (COMPR): one compressor or expander on a mixed inlet, with an optional flashed
   outlet, head, efficiency and surge curves, a power loss and a method chosen by a method word.
   Every argument by pointer. */
#ifndef QRORB_COMPR_H
#define QRORB_COMPR_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Guarded (x / y)^n and ln(x / y): below the denominator floor y_min the ratio continues as
   x / y_min - (y - y_min) / y_min^2; below the ratio floor r_min the power or logarithm continues
   along its tangent at r_min. Floors must be positive; tests are strict. */
QRORB_API double KAV_COMPR_DPOWR(const double* x, const double* y, const double* n, const double* y_min,
                                 const double* r_min);
QRORB_API double KAV_COMPR_DLOGR(const double* x, const double* y, const double* y_min, const double* r_min);

QRORB_END_DECLS

#endif /* QRORB_COMPR_H */
