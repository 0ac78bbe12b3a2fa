// The analyzer's property-set residual and evaluation routines: called by the analyzer's own
// residual routine and derivative twin, not exported.
#pragma once

#include "qrorb/export.h"

extern "C" {

// One row per value of the NPS sets after ROW (advanced by PSNPT): X(PSBLOCK + m - 1) minus the
// value, or the variable alone for a value the library cannot give (25 arguments).
void KAV_ANLZRPSRES(const char* MODEL, const double* X, double* F, qr_int* ROW, const qr_int* SDESC,
                    const qr_int* NSS, const qr_int* SSCLASS, const qr_int* NC, const qr_int* IDS,
                    const qr_int* NCMAX, const qr_int* TOPT, const qr_int* GOPT, const qr_int* CUNIT,
                    const qr_int* PHASE, const qr_int* IWAT, const qr_int* CHEM, const qr_int* CHEMREC,
                    const qr_int* NPS, const qr_int* PSNPT, const qr_int* SETLIST, const qr_int* SSEL,
                    const qr_int* NPROP, const qr_int* DEP, const qr_int* SPARE, qr_len MODEL_len);

// The values (and the requested derivatives) the residual routine compares with (29 arguments).
void KAV_ANLZRPSVAL(const char* MODEL, const double* X, const qr_int* SDESC, const qr_int* NSS, const qr_int* SSCLASS,
                    const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX, const qr_int* TOPT, const qr_int* GOPT,
                    const qr_int* CUNIT, const qr_int* PHASE, const qr_int* IWAT, const qr_int* CHEM,
                    const qr_int* CHEMREC, const qr_int* NPS, const qr_int* PSNPT, const qr_int* SETLIST,
                    const qr_int* SSEL, const qr_int* NPROP, const qr_int* SPARE, const qr_logical* REQDT,
                    const qr_logical* REQDP, const qr_logical* REQDZ, double* PSVAL, double* PSDT, double* PSDP,
                    double* PSDZ, qr_len MODEL_len);

// The rows of KAV_ANLZRPSRES with their derivatives along G_P_ directions (30 arguments): the
// library's temperature, pressure and composition derivatives where it gives them, forward
// differences for the rest. X is moved and restored during the call.
void G_KAV_ANLZRPSRES(const qr_int* G_P_, const char* MODEL, double* X, const double* G_X, const qr_int* LDG_X,
                      double* F, double* G_F, const qr_int* LDG_F, qr_int* ROW, const qr_int* SDESC,
                      const qr_int* NSS, const qr_int* SSCLASS, const qr_int* NC, const qr_int* IDS,
                      const qr_int* NCMAX, const qr_int* TOPT, const qr_int* GOPT, const qr_int* CUNIT,
                      const qr_int* PHASE, const qr_int* IWAT, const qr_int* CHEM, const qr_int* CHEMREC,
                      const qr_int* NPS, const qr_int* PSNPT, const qr_int* SETLIST, const qr_int* SSEL,
                      const qr_int* NPROP, const qr_int* DEP, const qr_int* SPARE, qr_len MODEL_len);
}
