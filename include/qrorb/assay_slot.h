/* Distillation assay as an analyzer slot: cut temperatures on the TBP, ASTM D86, ASTM D1160 and
   ASTM D2887 curves and a volatility pair (a percentage and its temperature on the D86 curve, or
   on the weight-basis TBP curve with volatility basis 2), each variable with one row: the
   variable minus the value the curve gives at the slot's composition.

   Arguments list the kinds in the order TBP, D2887, D86, D1160; the slot's variables and rows
   come in the order TBP, D86, D1160, D2887, then the volatility percentage and its reference
   temperature (held in the temperature unit of "F"'s class). Cut temperatures are held in the
   unit of their kind. */
#ifndef QRORB_ASSAY_SLOT_H
#define QRORB_ASSAY_SLOT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Adds the slot's sizes (14 arguments): V = sum of flag x count over the kinds, f the volatility
   flag, t the entries of a cut row (its variable and each component that takes part); NVAR += V + 2f, NEQN += V + f,
   NNZ += V t + f (t + 1). */
QRORB_API void KAV_ASSAYNMZ(const qr_int* NCOMP, const qr_int* LEFT_OUT, const qr_int* TBP_ON, const qr_int* TBP_N,
                            const qr_int* D2887_ON, const qr_int* D2887_N, const qr_int* D86_ON, const qr_int* D86_N,
                            const qr_int* D1160_ON, const qr_int* D1160_N, const qr_int* VOL_ON, qr_int* NVAR,
                            qr_int* NEQN, qr_int* NNZ);

/* Appends the slot's pattern entries (18 arguments): each cut row its own variable then the
   composition columns C0 .. C0 + NCOMP - 1 (the left-out component skipped); the volatility row
   its two variables then the composition columns. The first argument is not read. */
QRORB_API void KAV_ASSAYAS(const qr_int* UNUSED1, const qr_int* NCOMP, const qr_int* LEFT_OUT, const qr_int* TBP_ON,
                           const qr_int* TBP_N, const qr_int* D2887_ON, const qr_int* D2887_N, const qr_int* D86_ON,
                           const qr_int* D86_N, const qr_int* D1160_ON, const qr_int* D1160_N, const qr_int* VOL_ON,
                           const qr_int* P0, const qr_int* C0, qr_int* ROW, qr_int* NNZ, qr_int* ICOL, qr_int* IROW);

/* The slot's rows (54 arguments and the length of MODEL). Arguments 7, 34, 42 and 52 are not read;
   WORK35 holds at least the largest count; FITWORK (argument 49) also the point fractions. A
   failed unit look-up writes an ERROR box, counts one error and leaves ROW unchanged. */
QRORB_API void KAV_ASSAYRES(const char* MODEL, const double* X, double* F, const qr_int* P0, qr_int* ROW,
                            const qr_int* NCOMP, const void* UNUSED7, const double* MW, const double* RHO,
                            const double* TB, const double* COMP, const qr_int* VOL_ON, const qr_int* ORDER,
                            const qr_int* VOL_BASIS, const qr_int* TBP_ON, const qr_int* D2887_ON,
                            const qr_int* D86_ON, const qr_int* D1160_ON, const qr_int* CRACKING,
                            const qr_int* TBP_UNIT, const qr_int* D2887_UNIT, const qr_int* D86_UNIT,
                            const qr_int* D1160_UNIT, const qr_int* LEFT_OUT, const double* TBP_PCT,
                            const qr_int* TBP_N, const double* D2887_PCT, const qr_int* D2887_N,
                            const double* D86_PCT, const qr_int* D86_N, const qr_int* D86_METHOD,
                            const double* D1160_PCT, const qr_int* D1160_N, const void* UNUSED34, double* WORK35,
                            const double* ENDS, const double* TOL, const qr_int* METHOD, const double* WINDOW,
                            double* COEF, const qr_int* NORD, const void* UNUSED42, double* CUM, double* Z, double* G,
                            double* WEIGHTS, double* U, double* V, double* FITWORK, const qr_int* NP, double* AMT,
                            const void* UNUSED52, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len);

/* Its derivative twin (79 arguments and the length of MODEL): g_p_ first; X, F, COMP, WORK35,
   COEF, CUM, Z, G, U, V, FITWORK and AMT as triples. */
QRORB_API void G_KAV_ASSAYRES(
    const qr_int* g_p_, const char* MODEL, const double* X, const double* g_X, const qr_int* ldg_X, double* F,
    double* g_F, const qr_int* ldg_F, const qr_int* P0, qr_int* ROW, const qr_int* NCOMP, const void* UNUSED7,
    const double* MW, const double* RHO, const double* TB, const double* COMP, const double* g_COMP,
    const qr_int* ldg_COMP, const qr_int* VOL_ON, const qr_int* ORDER, const qr_int* VOL_BASIS, const qr_int* TBP_ON,
    const qr_int* D2887_ON, const qr_int* D86_ON, const qr_int* D1160_ON, const qr_int* CRACKING,
    const qr_int* TBP_UNIT, const qr_int* D2887_UNIT, const qr_int* D86_UNIT, const qr_int* D1160_UNIT,
    const qr_int* LEFT_OUT, const double* TBP_PCT, const qr_int* TBP_N, const double* D2887_PCT,
    const qr_int* D2887_N, const double* D86_PCT, const qr_int* D86_N, const qr_int* D86_METHOD,
    const double* D1160_PCT, const qr_int* D1160_N, const void* UNUSED34, double* WORK35, double* g_WORK35,
    const qr_int* ldg_WORK35, const double* ENDS, const double* TOL, const qr_int* METHOD, const double* WINDOW,
    double* COEF, double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD, const void* UNUSED42, double* CUM,
    double* g_CUM, const qr_int* ldg_CUM, double* Z, double* g_Z, const qr_int* ldg_Z, double* G, double* g_G,
    const qr_int* ldg_G, double* WEIGHTS, double* U, double* g_U, const qr_int* ldg_U, double* V, double* g_V,
    const qr_int* ldg_V, double* FITWORK, double* g_FITWORK, const qr_int* ldg_FITWORK, const qr_int* NP, double* AMT,
    double* g_AMT, const qr_int* ldg_AMT, const void* UNUSED52, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len);

/* The slot's report (26 arguments and the length of RPTFMT): the volatility pair, then the table
   "Stream Assay Data" with one row per truncated cut percentage and one column per kind that is
   on. CUTS is integer work of at least the four counts together. Arguments 23 and 25 are not
   read. */
QRORB_API void KAV_ASSAYRPT(const double* X, const qr_int* P0, const char* RPTFMT, const qr_int* VOL_ON,
                            const qr_int* VOL_BASIS, const qr_int* TBP_ON, const qr_int* D2887_ON,
                            const qr_int* D86_ON, const qr_int* D1160_ON, const qr_int* TBP_UNIT,
                            const qr_int* D2887_UNIT, const qr_int* D86_UNIT, const qr_int* D1160_UNIT, qr_int* CUTS,
                            const double* TBP_PCT, const qr_int* TBP_N, const double* D2887_PCT,
                            const qr_int* D2887_N, const double* D86_PCT, const qr_int* D86_N,
                            const double* D1160_PCT, const qr_int* D1160_N, const void* UNUSED23, const qr_int* LUN,
                            const void* UNUSED25, qr_int* IERR, qr_len RPTFMT_len);

QRORB_END_DECLS

#endif
