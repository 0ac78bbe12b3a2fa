/* Component splitter (CSPLT): one inlet stream whose components are divided among several outlet
   streams, each with its own component list, phase and flash block.

   Tables: NCOMP holds NSS + 1 words per stream, streams 0 (the inlet) to NSMAX; COMPS holds NCMAX
   words per substream slot and NSS + 1 slots per stream; NSPLIT NCMAX words per substream; SVCODE
   NSS words per outlet; THERMO_OPT records of 75 words, outlet j's record 75 * j words after the
   start.

   CSPLT_IDX: 53 words of 1-based positions within the instance, word w in CSPLT_IDX[w - 1]; the
   constants below are array indices. They describe the inlet and the outlet placed last. */
#ifndef QRORB_CSPLT_H
#define QRORB_CSPLT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define CSPLT_IDX_WORDS 53
#define CSPLT_TOPT_STRIDE 75
#define CSPLT_IDX_IN_MOLE 0    /* words 1 to 6: inlet substream 1: flow, T, P, H, V, first x */
#define CSPLT_IDX_FEED_MOLE 6  /* words 7 to 12: the inlet's second block (else words 1 to 6) */
#define CSPLT_IDX_INK_MOLE 12  /* words 13 to 18: inlet substream K */
#define CSPLT_IDX_HEAT_IN 18   /* word 19: first inlet heat-stream duty */
#define CSPLT_IDX_DUTY 19      /* word 20: the splitter's duty */
#define CSPLT_IDX_HEAT_BOTH 20 /* word 21: the extra variable with heat streams on both sides */
#define CSPLT_IDX_HEAT_OUT 21  /* word 22: first outlet heat-stream duty */
#define CSPLT_IDX_OUT_MASS 22  /* words 23 to 30: outlet substream 1: mass, volume, flow, T, P, H, V, first x */
#define CSPLT_IDX_OUT2_MASS 30 /* words 31 to 38: the outlet's second block (else words 23 to 30) */
#define CSPLT_IDX_OUTK_MASS 38 /* words 39 to 46: outlet substream K */
#define CSPLT_IDX_DT 46        /* word 47: outlet minus inlet temperature */
#define CSPLT_IDX_DP 47        /* word 48: inlet minus outlet pressure */
#define CSPLT_IDX_SV 48        /* word 49: first standard-volume or ratio variable */
#define CSPLT_IDX_MFRAC 49     /* word 50: first component mass fraction */
#define CSPLT_IDX_CFLOW 50     /* word 51: first component flow */
#define CSPLT_IDX_SPLIT 51     /* word 52: first split fraction */
#define CSPLT_IDX_FLASH 52     /* word 53: first variable of the outlet's flash block */

QRORB_API extern qr_int CSPLT_IDX[CSPLT_IDX_WORDS];

/* Reads MODEL.CFG in CFGDIR into the instance tables (NSS = 1), checks them, completes each
   outlet's THERMO_OPT record (records of NTOPT words, streams 0 to NSMAX) and returns the sizes.
   NFW(j) is the position of water in outlet j's list (0 without free water). */
QRORB_API void KAV_CSPLTCFG(const char* cfgdir, const char* model, char* descr, const qr_int* ncmax,
                            const qr_int* ntopt, const qr_int* nsmax, char* compnames, qr_int* noutlet, qr_int* ncomp,
                            qr_int* comps, qr_int* nsplit, qr_int* nshared, qr_int* ncflow, qr_int* nmfrac,
                            qr_int* svcode, qr_int* thermo_opt, qr_int* phase, qr_int* nfw, qr_int* chem,
                            qr_int* chemrec, qr_logical* waterk, qr_logical* extflash, char* kvlfile, char* rptfmt,
                            qr_int* gen_opt, const qr_int* nopt, qr_int* massunit, qr_int* volunit, double* massfac,
                            double* volfac, double* dutyfac, qr_int* nvar, qr_int* neq, qr_int* nnz,
                            const qr_int* reserved, const qr_int* msgunit, qr_int* ierr, qr_len cfgdir_len,
                            qr_len model_len, qr_len descr_len, qr_len compnames_len, qr_len kvlfile_len,
                            qr_len rptfmt_len);

/* Variables, equations and nonzeros of the instance without its inlet-mixing block (NVAR, NEQ,
   NNZ are set, not added to). */
QRORB_API void KAV_CSPLTNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                            const qr_int* chem, const qr_int* chemrec, const qr_int* noutlet, const qr_int* nss,
                            const qr_int* ssrec, const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax,
                            const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow, const qr_int* nmfrac,
                            const qr_int* svcode, const qr_int* volunit, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Places the inlet (J = 0) or outlet J after NEXT (in: last position used; out: last used). */
QRORB_API void KAV_CSPLTIDX(qr_int* next, const qr_int* j, const qr_int* nss, const qr_int* ssrec,
                            const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids,
                            const qr_int* mix_ld, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                            const qr_int* chem, const qr_int* chemrec, const qr_int* gen_opt, const qr_int* volunit,
                            const qr_int* nshared, const qr_int* ncflow, const qr_int* nmfrac, const qr_int* nsv);

/* Words 13 to 18: inlet substream K. Arguments 2 and 3 are not read. */
QRORB_API void KAV_CSPLTIDX1(const qr_int* k, const qr_int* unused2, const qr_int* unused3, const qr_int* ncomp);

/* Words 39 to 46: outlet substream K. Arguments 2, 3 and 5 to 7 are not read. */
QRORB_API void KAV_CSPLTIDX2(const qr_int* k, const qr_int* unused2, const qr_int* unused3, const qr_int* ncomp,
                             const qr_int* unused5, const qr_int* unused6, const qr_int* unused7,
                             const qr_int* volunit);

/* The instance's rows 1 to NEQ into F; SPLSUM (NCMAX words per substream) receives each shared
   inlet component's sum of split fractions. Errors are added to IERR, never cleared. */
QRORB_API void KAV_CSPLTRES(const char* model, const double* x, double* f, const qr_int* noutlet, const qr_int* nss,
                            const qr_int* ssrec, const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts,
                            const qr_int* mix_ids, const qr_int* ncmax, const qr_int* nsplit, const qr_int* nshared,
                            const qr_int* ncflow, const qr_int* cfbasis, const qr_int* nmfrac, const qr_int* mfflag,
                            const qr_int* nssvar, const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase,
                            const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_logical* flash1,
                            const qr_logical* flash2, const qr_int* gen_opt, const qr_int* volunit,
                            const double* massfac, const double* volfac, const double* dutyfac, double* splsum,
                            double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v,
                            double* phi_w, double* kval, double* dxprop, double* work1, const void* mixing,
                            const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* The Jacobian in the host's pattern order, in derivative passes over WORK. Arguments 15 to 52 are
   arguments 4 to 41 of KAV_CSPLTRES. */
QRORB_API void KAV_CSPLTJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* lwork, const qr_int* lres,
                            const qr_int* noutlet, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                            const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids, const qr_int* ncmax,
                            const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow, const qr_int* cfbasis,
                            const qr_int* nmfrac, const qr_int* mfflag, const qr_int* nssvar, const qr_int* svcode,
                            qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                            const qr_int* chemrec, const qr_logical* flash1, const qr_logical* flash2,
                            const qr_int* gen_opt, const qr_int* volunit, const double* massfac, const double* volfac,
                            const double* dutyfac, double* splsum, double* thres_l, double* thres_v, double* thres_w,
                            double* phi_l, double* phi_v, double* phi_w, double* kval, double* dxprop, double* work1,
                            const qr_int* lwork1, const void* mixing, const qr_int* msgunit, qr_int* ierr,
                            qr_len model_len);

/* The report on unit LUNRPT: the inlet's tables, then the outlets four to a group ("FULL": with
   their states, compositions and split fractions; "NONE": nothing). OUTPOS receives each outlet's
   molar-flow position; COMPNAMES the inlet's component names. Arguments 9, 15 and 21 are not read. */
QRORB_API void KAV_CSPLTRPT(const char* model, const char* desc, const qr_int* noutlet, const qr_int* ncomp,
                            const qr_int* comps, const qr_int* nsplit, const qr_int* nshared, const qr_int* ncmax,
                            const void* unused9, char* compnames, const qr_int* phase, const qr_int* nfw,
                            const double* x, const char* rptfmt, const void* unused15, const qr_int* gen_opt,
                            const qr_int* massunit, const qr_int* volunit, const double* massfac, qr_int* outpos,
                            const void* unused21, const qr_int* lunrpt, qr_int* ierr, qr_len model_len,
                            qr_len desc_len, qr_len compnames_len, qr_len rptfmt_len);

QRORB_END_DECLS

#endif
