/* Control valve (VALVE): one inlet and one outlet stream, the flow coefficient Cv through the
   valve characteristic, liquid or vapour sizing with the piping geometry factor, the vapour
   expansion block or the choked-liquid block, and an embedded flash block for a two-phase outlet.
   No configuration file: every option, curve and factor is an argument, and the positions are
   worked out again on every call.

   Layout, n = NC, 1-based: inlet FLOW T P H V X(n); duty; outlet MASS VOLU FLOW T P H V X(n);
   for outlet phase 0 or -2 the flash block (VFRAC [EFF] vapour side, liquid side [free water]);
   then MW DP DPBIAS POS POSBIAS CV [CVMAX] R|CVMAX FP KG; a vapour outlet adds K FK XDP XT XTP Y;
   a non-vapour outlet with NFL > 0 adds FL FLP PC FF M PV H V and the inlet vapour-pressure
   flash block.

   Curves arrive as values, knots (lifts, strictly rising) and slopes of N points: the Cv table
   (N = -valve type), the xT curve (NXT) and the FL curve (NFL). Logicals: true = -1. */
#ifndef QRORB_VALVE_H
#define QRORB_VALVE_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Variables, equations and nonzeros (12 arguments). */
QRORB_API void KAV_VALVENMZ(const qr_int* gen_opt, const qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                            const qr_int* nc, const qr_int* comps, const qr_int* vtype, const qr_int* iopt,
                            const qr_int* nfl, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Residuals (45 arguments and the length of MODEL). IERR is only added to. */
QRORB_API void KAV_VALVERES(const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps,
                            qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const double* massfac,
                            const double* volfac, const double* cvap, const double* cliq, const double* dutyfac,
                            const double* dpfac, const void* unused15, const double* size, const double* dexp,
                            const double* dred, const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype,
                            const qr_int* action, const double* cv_val, const double* cv_knot, const double* cv_slope,
                            const double* xt_val, const double* xt_knot, const double* xt_slope, const qr_int* nxt,
                            const double* fl_val, const double* fl_knot, const double* fl_slope, const qr_int* nfl,
                            const qr_logical* fallback, qr_logical* monotone, const qr_int* gen_opt, double* tres1,
                            double* tres2, double* fug1, double* fug2, double* kval, double* tderiv,
                            const void* unused43, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* The tabulated characteristic at lift L: knots, values and slopes of N points (8 arguments).
   Outside the knots the end slope continues it; inside, the cubic Hermite interval, or the chord
   of a non-monotone interval when FALLBACK is true (MONOTONE tells which). */
QRORB_API double KAV_VALVECV(const qr_int* mode, const qr_int* n, const double* knots, const double* values,
                             const double* slopes, const double* lift, const qr_logical* fallback,
                             qr_logical* monotone);

/* Jacobian in the host's row-ordered pattern (56 arguments and the length of MODEL): MODEL, NVAR,
   NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, NTHR, then the residual arguments
   NC .. IERR. The need of w directions per pass is
   w x (NVAR + NEQ + 2 NTHR + 3 NC + 2 NXT + 2 NFL). */
QRORB_API void KAV_VALVEJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nthr,
                            const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
                            const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap,
                            const double* cliq, const double* dutyfac, const double* dpfac, const void* unused15,
                            const double* size, const double* dexp, const double* dred, const qr_logical* fopt1,
                            const qr_logical* fopt2, const qr_int* vtype, const qr_int* action, const double* cv_val,
                            const double* cv_knot, const double* cv_slope, const double* xt_val,
                            const double* xt_knot, const double* xt_slope, const qr_int* nxt, const double* fl_val,
                            const double* fl_knot, const double* fl_slope, const qr_int* nfl,
                            const qr_logical* fallback, qr_logical* monotone, const qr_int* gen_opt, double* tres1,
                            double* tres2, double* fug1, double* fug2, double* kval, double* tderiv,
                            const void* unused43, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Report (29 arguments, then the lengths of MODEL, DESCR, RPTFMT, one element of CNAMES and
   KVLFILE). */
QRORB_API void KAV_VALVERPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                            const void* unused5, const qr_int* thermo_opt, const char* rptfmt, const char* cnames,
                            const char* kvlfile, const qr_int* phase, const qr_int* nfw, const qr_int* heatsel,
                            const qr_int* massunit, const qr_int* volunit, const qr_int* vtype, const qr_int* action,
                            const qr_int* nfl, const double* size, const double* dexp, const double* dred,
                            const qr_int* size_unit, const qr_int* dexp_unit, const qr_int* dred_unit,
                            const qr_int* gen_opt, double* kval, const void* host26, const qr_int* rptunit,
                            const qr_int* msgunit, qr_int* ierr, qr_len model_len, qr_len descr_len,
                            qr_len rptfmt_len, qr_len cnames_len, qr_len kvlfile_len);

QRORB_END_DECLS

#endif
