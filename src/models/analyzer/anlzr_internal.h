// Analyzer entry points the library calls but does not export.
#pragma once

#include "qrorb/export.h"

extern "C" {

// Sizes of the user property sets (19 arguments): adds each set's values as variables and
// equations, their nonzeros, writes NPROP and the dependency words DEP (15 x 6 x NSS per set).
void KAV_ANLZRPSNMZ(const qr_int* NPS, const qr_int* SETLIST, const char* SETNAME, const char* SETPROP,
                    const qr_int* SSEL, qr_int* NPROP, qr_int* DEP, const qr_int* NSS, const qr_int* SSCLASS,
                    const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX, const qr_int* PHASE, const qr_int* IWAT,
                    const qr_int* CHEM, const qr_int* CHEMREC, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ);
}
