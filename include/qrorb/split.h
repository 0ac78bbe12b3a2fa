/* Stream splitter (SPLIT): one inlet stream (or the mixed stream of several inlets) divided into
   NOUT outlet streams that carry the inlet's state and composition; split fractions, outlet
   specifications and a closure row share the molar flow.

   NCOMP has NSS + 1 entries (entry NSS + 1: the solid block's component count); IDS holds LDC
   component indices per substream. INNCOMP and INIDS describe the inlet-mixing streams.

   SPLIT_OPT, integer words counted from 0: 0 MODE (1 standard, 0 duplicate), 1 FLOWONLY (the
   short form), 2 not read, 3 RATIO (split fractions present), 4 PERSS (one specification per
   outlet and substream).

   Outlet specification codes: 1, 3, 7, 11, 15, 19 no specification; 2 fraction of the remainder;
   4, 8, 12 group mass, molar, standard-volume flow; 5, 9, 13, 17 outlet total mass, molar,
   standard-volume, volume flow limited by the remainder; 6, 10, 14, 18 the cumulative flows; 16 a
   variable fixed by the row SPEC = 0.

   SPLIT_IDX: 50 words counted from 0 (SPLIT_IDX[w] is word w), each a 1-based position in the
   instance's slice (words 0 to 3 logicals), describing the instance, outlet and substream placed
   last. */
#ifndef QRORB_SPLIT_H
#define QRORB_SPLIT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* The most outlets the configuration reader accepts: the host sizes SPECCODE, SPECORD, SPECKEY and
   SPECGRP by it. */
#define SPLIT_MAXOUT 100

#define SPLIT_OPT_MODE 0
#define SPLIT_OPT_FLOWONLY 1
#define SPLIT_OPT_RATIO 3
#define SPLIT_OPT_PERSS 4

#define SPLIT_IDX_WORDS 50
#define SPLIT_IDX_TOTMASS_ON 0
#define SPLIT_IDX_TOTVOLU_ON 1
#define SPLIT_IDX_TOTSTDV_ON 2
#define SPLIT_IDX_TOTMOLE_ON 3
#define SPLIT_IDX_IN_TOTMASS 4
#define SPLIT_IDX_IN_TOTVOLU 5
#define SPLIT_IDX_IN_TOTSTDV 6
#define SPLIT_IDX_IN_TOTMOLE 7
#define SPLIT_IDX_IN1_MOLE 8
#define SPLIT_IDX_IN1_TEMP 9
#define SPLIT_IDX_IN1_PRES 10
#define SPLIT_IDX_IN1_ENTH 11
#define SPLIT_IDX_IN1_MVOL 12
#define SPLIT_IDX_IN1_COMP 13
#define SPLIT_IDX_SOL_FRAC 14
#define SPLIT_IDX_SOL_MOLE 15
#define SPLIT_IDX_SOL_TEMP 16
#define SPLIT_IDX_SOL_PRES 17
#define SPLIT_IDX_SOL_ENTH 18
#define SPLIT_IDX_SOL_MVOL 19
#define SPLIT_IDX_SOL_COMP 20
#define SPLIT_IDX_SOL_SUM 21
#define SPLIT_IDX_FEED_MOLE 22
#define SPLIT_IDX_FEED_TEMP 23
#define SPLIT_IDX_FEED_PRES 24
#define SPLIT_IDX_FEED_ENTH 25
#define SPLIT_IDX_FEED_MVOL 26
#define SPLIT_IDX_FEED_COMP 27
#define SPLIT_IDX_IN_MOLE 28
#define SPLIT_IDX_IN_TEMP 29
#define SPLIT_IDX_IN_PRES 30
#define SPLIT_IDX_IN_ENTH 31
#define SPLIT_IDX_IN_MVOL 32
#define SPLIT_IDX_IN_COMP 33
#define SPLIT_IDX_OUTBLK1 34
#define SPLIT_IDX_OUT_TOTMASS 35
#define SPLIT_IDX_OUT_TOTVOLU 36
#define SPLIT_IDX_OUT_TOTSTDV 37
#define SPLIT_IDX_OUT_TOTMOLE 38
#define SPLIT_IDX_OUT_MASS 39
#define SPLIT_IDX_OUT_VOLU 40
#define SPLIT_IDX_OUT_STDV 41
#define SPLIT_IDX_OUT_MOLE 42
#define SPLIT_IDX_OUT_TEMP 43
#define SPLIT_IDX_OUT_PRES 44
#define SPLIT_IDX_OUT_ENTH 45
#define SPLIT_IDX_OUT_MVOL 46
#define SPLIT_IDX_OUT_COMP 47
#define SPLIT_IDX_OUT_FRAC 48
#define SPLIT_IDX_OUT_SPEC 49

QRORB_API extern qr_int SPLIT_IDX[SPLIT_IDX_WORDS];

/* Variables, equations and nonzeros of an instance, without the inlet-mixing block (16
   arguments; SSREC, GRPFIRST and GRPCOMP are not read). */
QRORB_API void KAV_SPLITNMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
                            const qr_int* volunit, const qr_int* gen_opt, const qr_int* split_opt,
                            const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn, const qr_int* grpfirst,
                            const qr_int* grpcomp, const qr_int* specord, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Places the inlet part after NEXT (in: last position used; out: the inlet part's last position)
   and writes SPLIT_IDX words 0 to 27 and 34 (13 arguments; the 11th is not read). */
QRORB_API void KAV_SPLITIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* nout,
                            const qr_int* ncomp, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc,
                            qr_int* thermo_opt, const qr_int* gen_opt, const void* unused11, const qr_int* split_opt,
                            const qr_int* speccode);

/* Positions of inlet substream ISS (words 28 to 33) and, with IOUT > 0, of outlet IOUT's totals
   and substream ISS, its specification and split fraction (9 arguments; SSREC is not read). */
QRORB_API void KAV_SPLITIDX1(const qr_int* iout, const qr_int* iss, const qr_int* nss, const qr_int* ssrec,
                             const qr_int* ncomp, const qr_int* volunit, const qr_int* gen_opt,
                             const qr_int* split_opt, const qr_int* speccode);

/* Residuals (37 arguments and the length of MODEL). IERR is added to, never cleared: the
   inlet-mixing block's property errors, and one ERROR box on MSGUNIT and one error each for a
   group component that is not loaded, a group position outside its substream and a
   processing-order entry that names no outlet. */
QRORB_API void KAV_SPLITRES(const char* model, const double* x, double* f, const qr_int* nss, const qr_int* ssrec,
                            const qr_int* nout, const qr_int* ncomp, const qr_int* ids, const qr_int* inncomp,
                            const qr_int* inids, const qr_int* ldc, qr_int* thermo_opt, const qr_int* volunit,
                            const double* massfac, const double* volfac, const qr_int* gen_opt,
                            const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp,
                            const qr_int* grpn, const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos,
                            const void* unused24, const qr_int* specord, double* thres_l, double* thres_v,
                            double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
                            double* dxprop, double* chemwork, const void* unused35, const qr_int* msgunit,
                            qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (49 arguments and the length of MODEL): MODEL,
   NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, LTHRES, then the residual
   arguments NSS .. SPECORD, THRES_L .. CHEMWORK, LCHEMWORK, an argument handed on, MSGUNIT and
   IERR. */
QRORB_API void KAV_SPLITJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* lwork, const qr_int* lthres,
                            const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
                            const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc,
                            qr_int* thermo_opt, const qr_int* volunit, const double* massfac, const double* volfac,
                            const qr_int* gen_opt, const qr_int* split_opt, const qr_int* speccode,
                            const qr_int* specgrp, const qr_int* grpn, const qr_int* grpfirst, const qr_int* grpcomp,
                            const qr_int* grppos, const void* unused35, const qr_int* specord, double* thres_l,
                            double* thres_v, double* thres_w, double* phi_l, double* phi_v, double* phi_w,
                            double* kval, double* dxprop, double* chemwork, const qr_int* lchemwork,
                            const void* unused47, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Reads MODEL.CFG from CFGDIR (26 arguments, then the lengths of CFGDIR, MODEL, TITLE, CNAME
   (one element) and RPTFMT). NCOMP needs two entries; SPECCODE, SPECORD, SPECKEY and SPECGRP
   SPLIT_MAXOUT entries each. */
QRORB_API void KAV_SPLITCFG(const char* cfgdir, const char* model, char* title, qr_int* nout, char* cname,
                            qr_int* ncomp, qr_int* ids, const qr_int* maxcomp, qr_int* massunit, qr_int* volunit,
                            double* massfac, double* volfac, char* rptfmt, qr_int* gen_opt, const qr_int* ngenopt,
                            qr_int* split_opt, qr_int* speccode, qr_int* specord, qr_int* speckey, qr_int* specgrp,
                            qr_int* nvar, qr_int* neq, qr_int* nnz, const void* spare, const qr_int* msgunit,
                            qr_int* ierr, qr_len cfgdir_len, qr_len model_len, qr_len title_len, qr_len cname_len,
                            qr_len rptfmt_len);

/* Report page of an instance from the host-gathered values XRPT (17 arguments, then the lengths
   of MODEL, TITLE, CNAME (one element) and RPTFMT). */
QRORB_API void KAV_SPLITRPT(const char* model, const char* title, const qr_int* ncomp, const qr_int* ids,
                            const qr_int* nout, char* cname, const double* xrpt, const char* rptfmt,
                            const qr_int* massunit, const qr_int* volunit, const double* massfac,
                            const double* volfac, const qr_int* gen_opt, const qr_int* split_opt,
                            const void* unused15, const qr_int* lunrpt, qr_int* ierr, qr_len model_len,
                            qr_len title_len, qr_len cname_len, qr_len rptfmt_len);

/* Stable exchange sort of VAL into ascending order, KEY moved alongside. */
QRORB_API void KAV_SPLNSORT(double* val, qr_int* key, const qr_int* nval);

QRORB_END_DECLS

#endif
