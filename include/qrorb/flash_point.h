/* Flash point of a liquid as an analyzer slot, and the stand-alone flash-point iteration.

   A slot of n components holds, from its first position POS: the divisor D, the temperature T,
   the pressure P, the vapour mole fractions y(n), the vapour and the liquid fugacity coefficients
   (n each) and the flash-point K-values Q(n): 4n + 3 variables and 4n + 2 rows, after the row
   ROW holds on entry:
     1 - sum x_i Q_i;  P - 1 atm;  y_i - x_i Q_i;  the two fugacity vectors minus PHI2, PHI1;
     per FPFLAG(i): 0 Q_i; 1 D Q_i vphi_i - FPCOEF(i) lphi_i; otherwise D Q_i - 700 (FPMETH 1,
     Pensky-Martens) or D Q_i - 900 (TAG cup).
   x is XCOMP, the liquid composition (at XPOS in X for the pattern). THERMO_OPT is read, never
   written. ROW advances by 4n + 2, or stays when the property call fails (ERROR box, one error
   counted). */
#ifndef QRORB_FLASH_POINT_H
#define QRORB_FLASH_POINT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Adds the slot's sizes to NVAR, NEQN, NNZ (9 arguments); FPMETH is not read. */
QRORB_API void KAV_FLSHPTNMZ(const qr_int* GEN_OPT, const qr_int* THERMO_OPT, const qr_int* NCOMP, const qr_int* CIDS,
                             const qr_int* FPMETH, const qr_int* FPFLAG, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ);

/* Appends the slot's pattern entries (12 arguments); POS returns the first position after the
   slot. The first argument is not read. */
QRORB_API void KAV_FLSHPTAS(const qr_int* UNUSED1, const qr_int* NCOMP, const qr_int* CIDS, const qr_int* THERMO_OPT,
                            const qr_int* XPOS, const qr_int* FPFLAG, qr_int* POS, const qr_int* GEN_OPT, qr_int* ROW,
                            qr_int* NNZ, qr_int* ICOL, qr_int* IROW);

/* The slot's rows (23 arguments and the length of MODEL). Arguments 13, 14 and 21 are not read. */
QRORB_API void KAV_FLSHPTRES(const char* MODEL, const double* X, double* F, const qr_int* POS, qr_int* ROW,
                             const qr_int* NCOMP, const qr_int* CIDS, const double* FPCOEF, const double* XCOMP,
                             const qr_int* FPMETH, const qr_int* FPFLAG, const qr_int* THERMO_OPT,
                             const void* UNUSED13, const void* UNUSED14, double* RES1, double* RES2, double* PHI1,
                             double* PHI2, double* KVEC, double* DX, const void* UNUSED21, const qr_int* LUN,
                             qr_int* IERR, qr_len MODEL_len);

/* Its derivative twin: g_p_ first; X, F, XCOMP, RES1, RES2, PHI1, PHI2 and KVEC as triples. */
QRORB_API void G_KAV_FLSHPTRES(const qr_int* g_p_, const char* MODEL, const double* X, const double* g_X,
                               const qr_int* ldg_X, double* F, double* g_F, const qr_int* ldg_F, const qr_int* POS,
                               qr_int* ROW, const qr_int* NCOMP, const qr_int* CIDS, const double* FPCOEF,
                               const double* XCOMP, const double* g_XCOMP, const qr_int* ldg_XCOMP,
                               const qr_int* FPMETH, const qr_int* FPFLAG, const qr_int* THERMO_OPT,
                               const void* UNUSED13, const void* UNUSED14, double* RES1, double* g_RES1,
                               const qr_int* ldg_RES1, double* RES2, double* g_RES2, const qr_int* ldg_RES2,
                               double* PHI1, double* g_PHI1, const qr_int* ldg_PHI1, double* PHI2, double* g_PHI2,
                               const qr_int* ldg_PHI2, double* KVEC, double* g_KVEC, const qr_int* ldg_KVEC,
                               double* DX, const void* UNUSED21, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len);

/* One report line: "Pen-Mar Flash Point" (FPMETH 1) or "TAG Cup Flash Point", the internal
   temperature unit and VALUE; nothing when RPTFMT begins with "NONE". */
QRORB_API void KAV_FLSHPTRPT(const double* VALUE, const qr_int* FPMETH, const char* RPTFMT, const qr_int* LUN,
                             qr_int* IERR, qr_len RPTFMT_len);

/* The flash-point temperature alone (17 arguments): from the start value TFLASH, half secant
   steps (at most 25 degrees, never below absolute zero: half-way to it instead) until
   |1 - sum x_i a_i| < 1e-4, at most 101 passes. THERMO_OPT is read, never written; argument 15
   is not read. Failures write an ERROR box to LUN and count one error. */
QRORB_API void KAV_FLASHPT(const qr_int* THERMO_OPT, const double* XLIQ, double* YVAP, double* TFLASH,
                           const double* PFLASH, const double* FPCOEF, const qr_int* FPMETH, const qr_int* FPFLAG,
                           const double* FPDIV, double* KVEC, double* PHI1, double* PHI2, const qr_int* NCOMP,
                           const qr_int* CIDS, const void* UNUSED15, const qr_int* LUN, qr_int* IERR);

QRORB_END_DECLS

#endif
