/* Extent-of-reaction reactor (XNT): one feed (the inlet-mixing block's mixed stream), reactions
   that proceed by extents, free or tied to conversions of their key reactants, in parallel or in
   series, and one product stream, flashed by the flash-with-entrainment block when its phase code
   asks for it.

   XNT_IDX: 60 words counted from 0 (XNT_IDX[w] is word w), words 0-57 hold 1-based positions of
   the instance placed last; a word a call does not write keeps its value:
     0-5 feed molar flow, T, P, H, V, first mole fraction   6-11 second feed block (or copies)
     12-17 the feed of the current substream   18 pressure drop   19 first inlet heat stream
     20 duty   21 auxiliary heat variable   22 last outlet heat stream   23-30 product mass flow,
     volume flow, molar flow, T, P, H, V, first mole fraction   31-38 the stream split into phases
     39-46 the product of the current substream   47-49 the flash block's VFRACX, OUT_LMOLE,
     OUT_WMOLE   50 first intermediate molar flow   51 first intermediate mole fraction
     52 extent of reaction 1   53 first generation variable   54 first conversion
     55 first property-based heat of reaction   56 first replacement heat of reaction
     57 first generation variable of the current substream. */
#ifndef QRORB_XNT_H
#define QRORB_XNT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define XNT_IDX_WORDS 60
QRORB_API extern qr_int XNT_IDX[XNT_IDX_WORDS];

/* Variables, equations and nonzeros of one instance (inlet mixing not included). LDC is not read. */
QRORB_API void KAV_XNTNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                          const qr_int* chem, const qr_int* chemrec, const qr_int* nss, const qr_int* ssrec,
                          const qr_int* ncomp, const qr_int* cids, const qr_int* ldc, const qr_int* volflow,
                          const qr_int* nrxn, const qr_int* nhrxn, const qr_int* series, const qr_int* hrmode,
                          const qr_int* convspec, const qr_int* rfirst, const qr_int* rrxn, const qr_int* pfirst,
                          const qr_int* prxn, qr_int* nvar, qr_int* neqn, qr_int* nnz);

/* Places the instance after NEXT (in: last position used; out: the last the instance uses). */
QRORB_API void KAV_XNTIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                          const qr_int* ncompi, const qr_int* cidsi, const qr_int* ldc, qr_int* thermo_opt,
                          const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                          const qr_int* gen_opt, const qr_int* volflow, const qr_int* nrxn, const qr_int* nhrxn,
                          const qr_int* series, const qr_int* hrmode, const qr_int* convspec);

/* Words 12-17, 39-46 and 57 for substream ISS. Arguments 2, 3, 6 and 7 are not read. */
QRORB_API void KAV_XNTIDX1(const qr_int* iss, const qr_int* nss, const qr_int* ssrec, const qr_int* volflow,
                           const qr_int* ncomp, const qr_int* cids, const qr_int* ldc, const qr_int* nrxn,
                           const qr_int* series);

/* Positions of the molar flow and first mole fraction of substream ISS before and after reaction
   IRXN of a series (KAV_XNTIDX1 must have run for ISS). */
QRORB_API void KAV_XNT_SERIES_IDX(const qr_int* iss, const qr_int* irxn, const qr_int* nrxn, const qr_int* ncomp,
                                  qr_int* fbefore, qr_int* xbefore, qr_int* fafter, qr_int* xafter);

/* Arguments 4 to 41 of the residual routine: substreams, options, factors and reactions. */
#define QRORB_XNT_PARAMS                                                                                             \
  const qr_int *nss, const qr_int *ssrec, const qr_int *ncomp, const qr_int *cids, const qr_int *ncompi,             \
      const qr_int *cidsi, const qr_int *ldc, qr_int *thermo_opt, const qr_int *phase, const qr_int *nfw,            \
      const qr_int *chem, const qr_int *chemrec, const qr_logical *flashflag1, const qr_logical *flashflag2,         \
      const qr_int *lossgain, const qr_int *gen_opt, const qr_int *volflow, const double *fmass, const double *fvol, \
      const double *fduty, const qr_int *nrxn, const qr_int *nhrxn, const qr_int *ntail, const qr_int *series,       \
      const qr_int *hrmode, const qr_int *hrrec, const qr_int *hrskip, const qr_int *rfirst, const qr_int *rrxn,     \
      const qr_int *rptr, const double *rcoef, const qr_int *pfirst, const qr_int *prxn, const qr_int *pptr,         \
      const double *pcoef, const qr_int *key, const double *keycoef, const qr_int *convspec

/* The residuals (53 arguments and the length of MODEL). A key reactant outside the components, a
   key coefficient of 0 or a heat-of-reaction reference outside its reaction writes one ERROR box
   and counts one error, as does a flashed outlet whose first substream is not "MIXED"; every row
   is still written. */
QRORB_API void KAV_XNTRES(const char* model, const double* x, double* f, QRORB_XNT_PARAMS, double* res1, double* res2,
                          double* res3, double* phi1, double* phi2, double* phi3, double* kvec, double* dx,
                          double* scratch, const qr_int* spare, const qr_int* msgunit, qr_int* ierr,
                          qr_len model_len);

/* The Jacobian in the host's pattern order (65 arguments and the length of MODEL): NPROP is the
   length of each property record, NSCR that of SCRATCH. */
QRORB_API void KAV_XNTJAC(const char* model, const qr_int* nvar, const qr_int* neqn, const double* x, double* f,
                          double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                          const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nprop,
                          QRORB_XNT_PARAMS, double* res1, double* res2, double* res3, double* phi1, double* phi2,
                          double* phi3, double* kvec, double* dx, double* scratch, const qr_int* nscr,
                          const qr_int* spare, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Reads MODEL.CFG in PATH (49 arguments, then the lengths of PATH, MODEL, TITLE, COMPNAM, KVLFILE,
   REPFMT and FIELDS): the components, outlet options, units and the REACTION MECHANISM block into
   the host's arrays (MAX_REACTIONS reactions, MAX_RXN_COEF entries a side at most: further ones
   are counted, not stored; KEYCOEF is 0 for a reaction whose key is not a reactant), then the
   sizes of a one-substream reactor in parallel. CODES and FIELDS are not used: the statements are
   read into the reader's own storage. IERR counts every finding. */
QRORB_API void KAV_XNTCFG(const char* path, const char* model, char* title, qr_int* nrxn, qr_int* ncomp,
                          const qr_int* maxcomp, const qr_int* ntopt, const qr_int* max_reactions,
                          const qr_int* max_rxn_coef, qr_int* cids, char* compnam, qr_int* lossgain,
                          qr_int* thermo_opt, qr_int* phase, qr_int* nfw, qr_logical* watkflag, qr_logical* extflash,
                          qr_int* massunit, qr_int* volflow, double* fmass, double* fvol, double* fduty,
                          char* kvlfile, char* repfmt, qr_int* gen_opt, const qr_int* nopt, qr_int* rbegin,
                          qr_int* pbegin, qr_int* rcomp, qr_int* pcomp, double* rcoef, double* pcoef, qr_int* key,
                          double* keycoef, const qr_int* convspec, qr_int* rfirst, qr_int* rrxn, qr_int* rptr,
                          qr_int* pfirst, qr_int* prxn, qr_int* pptr, qr_int* codes, char* fields, qr_int* nvar,
                          qr_int* neqn, qr_int* nnz, const qr_int* spare, const qr_int* msgunit, qr_int* ierr,
                          qr_len path_len, qr_len model_len, qr_len title_len, qr_len compnam_len, qr_len kvlfile_len,
                          qr_len repfmt_len, qr_len fields_len);

/* The report (31 arguments, then the lengths of MODEL, TITLE, NAMES, REPFMT and KVLFILE): the inlet,
   the product with its phases, the heat term, compositions and, in the full format, each
   reaction with its equation, extent and net generation; before it the K-values of a flashed
   product go to KVLFILE when one is named. The positions are those of the instance laid out
   by KAV_XNTIDX as one substream with its reactions in parallel; NAMES receives the components'
   names, then their abbreviations. Argument 25 is not read. */
QRORB_API void KAV_XNTRPT(const char* model, const char* title, const qr_int* ncomp, char* names, const qr_int* cids,
                          const qr_int* lossgain, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                          const double* x, const char* repfmt, const qr_int* gen_opt, const qr_int* massunit,
                          const qr_int* volflow, const double* fmass, const qr_int* nrxn, const qr_int* rbegin,
                          const qr_int* pbegin, const qr_int* rcomp, const qr_int* pcomp, const double* rcoef,
                          const double* pcoef, const qr_int* key, const double* keycoef, const void* unused25,
                          const char* kvlfile, double* kwork, const void* spare, const qr_int* msgunit,
                          const qr_int* rptunit, qr_int* ierr, qr_len model_len, qr_len title_len, qr_len names_len,
                          qr_len repfmt_len, qr_len kvlfile_len);

QRORB_END_DECLS

#endif
