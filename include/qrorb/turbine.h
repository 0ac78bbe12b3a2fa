/* Steam turbine or expander (TURB): one inlet and one exhaust stream, a cubic design power curve
   in the inlet mass rate scaled by the ratio of isentropic drops, brake power with bias and
   losses, isentropic efficiency, the maximum mass rate scaled from a reference state, and in the
   turbine form a gland stream drawn off at inlet conditions. The design inlet, the design and the
   actual isentropic exhaust are carried as variable blocks; a two-phase exhaust embeds three flash
   blocks. No configuration file: every option, coefficient and factor is an argument, and the
   positions are worked out again on every call.

   IOPT(1..5), each tested for 1: gland stream (turbine; else expander), the design isentropic
   exhaust takes the design inlet composition, a brake-power multiplier, a pressure difference, a
   pressure ratio. Layout, n = NC, L = 8 + IOPT(3..5) set: SPEED BRAKE PDESIGN PFACTOR PACTUAL
   LOSSES BIAS EFF [MULT] [DPRES] [PRATIO]; design inlet T P H X(n) S; design exhaust P, reference
   T P, maximum mass at reference and at the inlet, their margin, inlet MASS FLOW T P H V X(n) S;
   [gland MASS FLOW T P H V X(n)]; exhaust MASS FLOW T P H V X(n) [VFRAC LIQFRAC flash block];
   design isentropic exhaust FLOW T P H V X(n) [flash block]; actual isentropic exhaust likewise.
   The free-water index has no place in the layout: a positive one acts as 0. */
#ifndef QRORB_TURBINE_H
#define QRORB_TURBINE_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Variables, equations and nonzeros (10 arguments). */
QRORB_API void KAV_TURBNMZ(const qr_int* gen_opt, const qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                           const qr_int* iopt, const qr_int* nc, const qr_int* comps, qr_int* nvar, qr_int* neq,
                           qr_int* nnz);

/* Residuals (25 arguments and the length of MODEL). IERR is only added to. */
QRORB_API void KAV_TURBRES(const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps,
                           const qr_int* iopt, const double* coef, const double* energyfac, const double* massfac,
                           const void* unused10, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                           const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* gen_opt, double* tres1,
                           double* tres2, double* fug1, double* fug2, double* kval, double* tderiv,
                           const void* unused23, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (36 arguments and the length of MODEL): MODEL, NVAR,
   NEQ, X, F, VAL, IA, JA, NDIR, JOFF, DIRCOL, WORK, LWORK, NTHR, then the residual arguments NC ..
   IERR. The need of w directions per pass is w x (NVAR + NEQ + 2 NTHR + 3 NC). */
QRORB_API void KAV_TURBJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* joff,
                           const qr_int* dircol, double* work, const qr_int* lwork, const qr_int* nthr,
                           const qr_int* nc, const qr_int* comps, const qr_int* iopt, const double* coef,
                           const double* energyfac, const double* massfac, const void* unused21, qr_int* thermo_opt,
                           const qr_int* phase, const qr_int* nfw, const qr_logical* fopt1, const qr_logical* fopt2,
                           const qr_int* gen_opt, double* tres1, double* tres2, double* fug1, double* fug2,
                           double* kval, double* tderiv, const void* unused34, const qr_int* msgunit, qr_int* ierr,
                           qr_len model_len);

/* Report (16 arguments, then the lengths of MODEL, DESCR and RPTFMT). */
QRORB_API void KAV_TURBRPT(const char* model, const char* descr, const double* x, const char* rptfmt,
                           const qr_int* iopt, const qr_int* nc, const void* unused7, const double* coef,
                           const qr_int* power_unit, const qr_int* mass_unit, const qr_int* speed_unit,
                           const qr_int* phase, const void* unused13, const void* unused14, const qr_int* rptunit,
                           qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len rptfmt_len);

QRORB_END_DECLS

#endif
