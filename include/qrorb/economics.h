/* Economics and gain blocks: equation models without streams, sized and configured by the host.

   LGM          linear gain model y = b + G u (nu inputs, ny outputs); no size routine: the host
                sizes it as nu + 2 ny + nu ny variables, ny equations.
   TIER         a total split into n + 1 tiers cut at n limits; no size routine: 2n + 2 variables,
                n + 1 equations.
   GLOBALPARAM  n variables without equations.
   UTILITY      n flows rated on one scale and rate (modes 0, 1 and 2).
   STREAMPRICE  cost = price x priced quantity for each stream, by basis code 1 to 4.

   Every Jacobian driver runs the model's derivative twin in passes over the host's pattern; a
   pass needs w x (NVAR + NEQ) words of the work array for w directions. */
#ifndef QRORB_ECONOMICS_H
#define QRORB_ECONOMICS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Linear gain model. Residuals (6 arguments): X, F, NU, NY, GEN_OPT (not read), IERR (not touched:
   the model counts no error of its own and leaves the host's count as it stands). */
QRORB_API void KAV_LGMRES(const double* x, double* f, const qr_int* nu, const qr_int* ny, const qr_int* gen_opt,
                          qr_int* ierr);
/* Jacobian (19 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL,
   JOFF, WORK, LWORK, NU, NY, GEN_OPT, an argument not read, MSGUNIT, IERR. */
QRORB_API void KAV_LGMJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                          double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                          const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nu, const qr_int* ny,
                          const qr_int* gen_opt, const void* unused17, const qr_int* msgunit, qr_int* ierr,
                          qr_len model_len);
/* Report (11 arguments and the lengths of MODEL, DESCR and RPTFMT): MODEL, DESCR, RPTFMT, X, NU, NY,
   MV labels (NU x 12 characters), CV labels (NY x 12 characters), not read, report unit, not read. */
QRORB_API void KAV_LGMRPT(const char* model, const char* descr, const char* rptfmt, const double* x, const qr_int* nu,
                          const qr_int* ny, const char* mv_labels, const char* cv_labels, const void* unused9,
                          const qr_int* unit, const void* unused11, qr_len model_len, qr_len descr_len,
                          qr_len rptfmt_len);

/* Tier model. Residuals (6 arguments): X, F, N, smoothing switch, smoothing value E, IERR (not
   touched: the model counts no error of its own and leaves the host's count as it stands). */
QRORB_API void KAV_TIERRES(const double* x, double* f, const qr_int* n, const qr_int* smooth, const double* e,
                           qr_int* ierr);
/* Jacobian (20 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL,
   JOFF, WORK, LWORK, N, switch, E, GEN_OPT, an argument not read, MSGUNIT, IERR. */
QRORB_API void KAV_TIERJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* n,
                           const qr_int* smooth, const double* e, const qr_int* gen_opt, const void* unused18,
                           const qr_int* msgunit, qr_int* ierr, qr_len model_len);
/* Report (8 arguments and the lengths of MODEL and DESCR): MODEL, DESCR, X, N, switch, E, RPTFMT
   (its first four characters are read), report unit. */
QRORB_API void KAV_TIERRPT(const char* model, const char* descr, const double* x, const qr_int* n,
                           const qr_int* smooth, const double* e, const char* rptfmt, const qr_int* unit,
                           qr_len model_len, qr_len descr_len);

/* Global parameters: N variables, no equations, no nonzeros (N is not checked). */
QRORB_API void KAV_GLOBALPARAMNMZ(const qr_int* n, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Utility model. Sizes (6 arguments; the first is not read, the mode comes after the sizes); in
   mode 2 the component count is word 1 of WKS_NCOMP. */
QRORB_API void KAV_UTILITYNMZ(const void* unused1, const qr_int* n, qr_int* nvar, qr_int* neq, qr_int* nnz,
                              const qr_int* mode);
/* Residuals (19 arguments and the length of MODEL): MODEL, X, F, NC, tables A, B and C (NC each), N,
   MODE, weighting form, four arguments not read, GEN_OPT (not read), two arguments not read,
   MSGUNIT and IERR (neither read). */
QRORB_API void KAV_UTILITYRES(const char* model, const double* x, double* f, const qr_int* nc, const double* a,
                              const double* b, const double* c, const qr_int* n, const qr_int* mode,
                              const qr_int* form, const void* unused11, const void* unused12, const void* unused13,
                              const void* unused14, const qr_int* gen_opt, const void* unused16, const void* unused17,
                              const qr_int* msgunit, qr_int* ierr, qr_len model_len);
/* Jacobian (30 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, NC, A, B, C, VAL, IA, JA,
   NDIR, DIRCOL, JOFF, WORK, LWORK, not read, N, MODE, form, four arguments passed through,
   GEN_OPT, two arguments passed through, MSGUNIT, IERR. */
QRORB_API void KAV_UTILITYJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                              const qr_int* nc, const double* a, const double* b, const double* c, double* val,
                              const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                              const qr_int* joff, double* work, const qr_int* lwork, const void* unused18,
                              const qr_int* n, const qr_int* mode, const qr_int* form, const void* unused22,
                              const void* unused23, const void* unused24, const void* unused25, const qr_int* gen_opt,
                              const void* unused27, const void* unused28, const qr_int* msgunit, qr_int* ierr,
                              qr_len model_len);

/* Stream price model. Sizes (8 arguments; the sizes are arguments 4 to 6, arguments 1 and 7 are
   not read): -, NS, basis codes (NS), NVAR, NEQ, NNZ, -, component counts (NS). */
QRORB_API void KAV_STREAMPRICENMZ(const void* unused1, const qr_int* ns, const qr_int* basis, qr_int* nvar,
                                  qr_int* neq, qr_int* nnz, const void* unused7, const qr_int* ncomp);
/* Residuals (12 arguments and the length of MODEL): MODEL, X, F, NS, basis codes, not read, GEN_OPT,
   not read, MSGUNIT, IERR (neither read), component counts (NS), component numbers (NS rows,
   column by column). The two per-component tables are read from WKS_PLEX at the bases in words
   305 and 456 (counted from 0) of WKS_IPOFF1. */
QRORB_API void KAV_STREAMPRICERES(const char* model, const double* x, double* f, const qr_int* ns,
                                  const qr_int* basis, const void* unused6, const qr_int* gen_opt,
                                  const void* unused8, const qr_int* msgunit, qr_int* ierr, const qr_int* ncomp,
                                  const qr_int* comps, qr_len model_len);
/* Jacobian (23 arguments and the length of MODEL): MODEL, NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL,
   JOFF, WORK, LWORK, not read, NS, basis codes, passed through, GEN_OPT, passed through, MSGUNIT,
   IERR, component counts, component numbers. */
QRORB_API void KAV_STREAMPRICEJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                  double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                  const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                  const void* unused14, const qr_int* ns, const qr_int* basis, const void* unused17,
                                  const qr_int* gen_opt, const void* unused19, const qr_int* msgunit, qr_int* ierr,
                                  const qr_int* ncomp, const qr_int* comps, qr_len model_len);

/* Words of WKS_IPOFF1 (counted from 0) holding the bases of the stream price tables in WKS_PLEX. */
#define STREAMPRICE_TABLE1_WORD 305
#define STREAMPRICE_TABLE2_WORD 456

QRORB_END_DECLS

#endif
