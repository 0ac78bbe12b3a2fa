/* Stream specification model (STRM): one stream's flow, temperature, pressure and composition in
   the user's units, optionally an inlet stream passed through with a temperature change, pressure
   change and duty, a solid block, a flash-feed block and a flash-with-entrainment block.

   NCOMP has NSS + 1 entries (entry NSS + 1: the solid block's component count); IDS, CMW, CSG and
   CLMV hold LDC entries per substream; COMPUNIT one composition-unit code (1 to 12) per substream.

   STRM_IDX: 72 words counted from 0 (STRM_IDX[w] is word w), each a 1-based position in the
   instance's slice, describing the instance placed last. Words a call does not write keep what an
   earlier call left. */
#ifndef QRORB_STRM_H
#define QRORB_STRM_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define STRM_IDX_WORDS 72
#define STRM_IDX_IN1_MOLE 0
#define STRM_IDX_IN1_TEMP 1
#define STRM_IDX_IN1_PRES 2
#define STRM_IDX_IN1_ENTH 3
#define STRM_IDX_IN1_MVOL 4
#define STRM_IDX_IN1_COMP 5
#define STRM_IDX_IN1_SUM 6
#define STRM_IDX_IN1_DTEMP 7
#define STRM_IDX_IN1_DPRES 8
#define STRM_IDX_IN1_DUTY 9
#define STRM_IDX_IN_MOLE 10
#define STRM_IDX_IN_TEMP 11
#define STRM_IDX_IN_PRES 12
#define STRM_IDX_IN_ENTH 13
#define STRM_IDX_IN_MVOL 14
#define STRM_IDX_IN_COMP 15
#define STRM_IDX_IN_SUM 16
#define STRM_IDX_IN_DTEMP 17
#define STRM_IDX_IN_DPRES 18
#define STRM_IDX_IN_DUTY 19
#define STRM_IDX_OUT1_MASS 20
#define STRM_IDX_OUT1_VOLU 21
#define STRM_IDX_OUT1_STDV 22
#define STRM_IDX_OUT1_SPEC 23
#define STRM_IDX_OUT1_SPECSUM 24
#define STRM_IDX_OUT1_MOLE 25
#define STRM_IDX_OUT1_TEMP 26
#define STRM_IDX_OUT1_PRES 27
#define STRM_IDX_OUT1_ENTH 28
#define STRM_IDX_OUT1_MVOL 29
#define STRM_IDX_OUT1_COMP 30
#define STRM_IDX_OUT1_SUM 31
#define STRM_IDX_OUT1_MW 32
#define STRM_IDX_OUT1_ZFAC 33
#define STRM_IDX_OUT_MASS 34
#define STRM_IDX_OUT_VOLU 35
#define STRM_IDX_OUT_STDV 36
#define STRM_IDX_OUT_SPEC 37
#define STRM_IDX_OUT_SPECSUM 38
#define STRM_IDX_OUT_MOLE 39
#define STRM_IDX_OUT_TEMP 40
#define STRM_IDX_OUT_PRES 41
#define STRM_IDX_OUT_ENTH 42
#define STRM_IDX_OUT_MVOL 43
#define STRM_IDX_OUT_COMP 44
#define STRM_IDX_OUT_SUM 45
#define STRM_IDX_OUT_MW 46
#define STRM_IDX_OUT_ZFAC 47
#define STRM_IDX_SOL_FRAC 48
#define STRM_IDX_SOL_MOLE 49
#define STRM_IDX_SOL_TEMP 50
#define STRM_IDX_SOL_PRES 51
#define STRM_IDX_SOL_ENTH 52
#define STRM_IDX_SOL_MVOL 53
#define STRM_IDX_SOL_COMP 54
#define STRM_IDX_SOL_SUM 55
#define STRM_IDX_FEED_MOLE 56
#define STRM_IDX_FEED_TEMP 57
#define STRM_IDX_FEED_PRES 58
#define STRM_IDX_FEED_ENTH 59
#define STRM_IDX_FEED_MVOL 60
#define STRM_IDX_FEED_COMP 61
#define STRM_IDX_VFRACX 62
#define STRM_IDX_VCOMP 63
#define STRM_IDX_LCOMP 64
#define STRM_IDX_WCOMP 65
#define STRM_IDX_VAP_MW 66
#define STRM_IDX_VAP_ZFAC 67
#define STRM_IDX_LIQ_MW 68
#define STRM_IDX_LIQ_ZFAC 69
#define STRM_IDX_WAT_MW 70
#define STRM_IDX_WAT_ZFAC 71

QRORB_API extern qr_int STRM_IDX[STRM_IDX_WORDS];

QRORB_API void KAV_STRMNMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                           qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                           const qr_int* chem_rec, const qr_int* gen_opt, const qr_int* passthru,
                           const qr_int* normalize, const qr_int* compact, const qr_int* compunit, qr_int* nvar,
                           qr_int* neq, qr_int* nnz);
QRORB_API void KAV_STRMIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                           const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                           const qr_int* passthru, const qr_int* normalize, const qr_int* stdvol,
                           const qr_int* gen_opt);
QRORB_API void KAV_STRMIDX1(const qr_int* k, const qr_int* ncomp, const qr_int* passthru, const qr_int* normalize,
                            const qr_int* stdvol, const qr_int* gen_opt);

/* The residuals: 37 arguments, then the length of MODEL. A flashed stream whose first substream is
   not "MIXED" writes one ERROR box and counts one error; every row is still written. */
QRORB_API void KAV_STRMRES(const char* model, const double* x, double* f, const qr_int* nss, const qr_int* ssrec,
                           const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, const double* cmw,
                           const double* csg, const double* clmv, qr_int* thermo_opt, const qr_int* phase,
                           const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* gen_opt,
                           const qr_int* passthru, const qr_int* normalize, const qr_int* compunit,
                           const double* massfac, const double* volfac, const double* compfac,
                           const qr_logical* wsolflg, const qr_logical* extflash, double* thres_l, double* thres_v,
                           double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval, double* dxprop,
                           double* chemwork, const void* unused35, const qr_int* msgunit, qr_int* ierr,
                           qr_len model_len);

/* The Jacobian in pattern order by the residuals' derivative twin: 50 arguments, then the length
   of MODEL. */
QRORB_API void KAV_STRMJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* lthres,
                           const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                           const qr_int* ldc, const double* cmw, const double* csg, const double* clmv,
                           qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                           const qr_int* chem_rec, const qr_int* gen_opt, const qr_int* passthru,
                           const qr_int* normalize, const qr_int* compunit, const double* massfac,
                           const double* volfac, const double* compfac, const qr_logical* wsolflg,
                           const qr_logical* extflash, double* thres_l, double* thres_v, double* thres_w,
                           double* phi_l, double* phi_v, double* phi_w, double* kval, double* dxprop,
                           double* chemwork, const qr_int* lchemwork, const void* unused47, const qr_int* msgunit,
                           qr_int* ierr, qr_len model_len);

/* The configuration reader: 40 arguments, then the lengths of CFGPATH, MODEL, DESCR, one CNAMES
   element, COMPTEXT, KVLFILE and RPTFMT. */
QRORB_API void KAV_STRMCFG(const char* cfgpath, const char* model, char* descr, char* cnames, qr_int* ncomp,
                           qr_int* ids, const qr_int* ldc, const qr_int* ntopt, qr_int* thermo_opt, qr_int* phase,
                           qr_int* nfw, qr_logical* wsolflg, qr_logical* extflash, qr_int* compunit, char* comptext,
                           qr_int* massunit, qr_int* volunit, double* massfac, double* volfac, double* compfac,
                           char* kvlfile, char* rptfmt, qr_int* gen_opt, const qr_int* nopt, qr_int* passthru,
                           qr_int* normalize, double* cmw, double* csg, double* clmv, qr_int* nvar, qr_int* neq,
                           qr_int* nnz, qr_int* flowbasis, double* flowval, double* tempval, double* presval,
                           double* compval, const qr_int* extra, const qr_int* msgunit, qr_int* ierr,
                           qr_len cfgpath_len, qr_len model_len, qr_len descr_len, qr_len cnames_len,
                           qr_len comptext_len, qr_len kvlfile_len, qr_len rptfmt_len);

/* The report of the first substream: 28 arguments, then the lengths of MODEL, DESCR, RPTFMT, one
   CNAMES element, KVLFILE and COMPTEXT. NCOMP holds the stream's and the solid block's counts. */
QRORB_API void KAV_STRMRPT(const char* model, const char* descr, const double* x, const qr_int* ncomp,
                           const qr_int* ids, const qr_int* thermo_opt, const char* rptfmt, const double* cmw,
                           const double* csg, const void* unused10, char* cnames, const char* kvlfile,
                           const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                           const qr_int* gen_opt, const qr_int* passthru, const qr_int* normalize,
                           const qr_int* compunit, const char* comptext, const qr_int* massunit,
                           const qr_int* volunit, double* kval, const void* arg25, const qr_int* rptunit,
                           const qr_int* msgunit, qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len rptfmt_len,
                           qr_len cnames_len, qr_len kvlfile_len, qr_len comptext_len);

QRORB_END_DECLS

#endif
