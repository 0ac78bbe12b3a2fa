// The user-property library's value call, reduced to what the property interface asks of it.
#pragma once

#include "qrorb/export.h"

namespace qrorb::thermo {

// "CVMX" of phase code `phase` (1 vapour, 2 liquid) at tk, pa and the n amounts x of components
// ids: out = {Cv, dCv/dT, dCv/dP, dCv/dn_1 .. dCv/dn_n} (n + 3 entries). Returns the library's
// error count for the call.
qr_int user_cv(double tk, double pa, const double* x, qr_int n, const qr_int* ids, const qr_int* desc, qr_int phase,
               double* out);

}  // namespace qrorb::thermo
