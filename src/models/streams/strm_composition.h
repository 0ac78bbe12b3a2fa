// Composition values of a stream specification in its configured units: their normalising sum,
// the flow basis they imply and their conversion to mole fractions.
#pragma once

#include "qrorb/export.h"

namespace qrorb::streams::strm {

// Sum of the absolute values of the first n values.
double composition_abs_sum(qr_int n, const double* c);

// Flow basis of a composition-unit code: 1 molar (codes 1, 2, 9), 2 mass (3, 4, 10), 3 liquid
// volume (5, 6, 11), 4 standard liquid volume (7, 8, 12); 0 for any other code.
qr_int flow_basis_of(qr_int code);

// Turns normalised values c of a composition-unit code into mole fractions, in place. Each value
// is weighted by what turns its basis into moles (1 / MW for mass, SG / MW for liquid volume,
// 1 / LMV for standard liquid volume) and the weighted values are scaled to sum to one; mole
// bases (codes 1, 2, 9) and other codes are left as they are, and so are values whose weighted
// sum is zero.
void to_mole_basis(qr_int code, qr_int n, const double* mw, const double* sg, const double* lmv, double* c);

}  // namespace qrorb::streams::strm
