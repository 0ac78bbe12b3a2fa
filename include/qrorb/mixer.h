/* Stream mixer (MIXER): any number of inlet streams into one outlet stream.

   Stream tables: NCOMP has NSS + 1 rows and MAXIN + 1 columns (inlets 1 .. MAXIN, the outlet in
   column MAXIN + 1; row NSS + 1 of the outlet column is the solid substream's component count);
   IDS holds LDC component indices per substream, NSS + 1 substreams per stream, in the same
   column order. Inlet columns after NIN are not read.

   MIXER_IDX: 38 words counted from 0 (MIXER_IDX[w] is word w), each a 1-based position in the
   instance's slice, describing the instance placed last. Words 0 and 1 and 30 to 36 keep what an
   earlier call left when a call does not write them. */
#ifndef QRORB_MIXER_H
#define QRORB_MIXER_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define MIXER_IDX_WORDS 38
#define MIXER_IDX_PMIN 0
#define MIXER_IDX_DP_OUT 1
#define MIXER_IDX_Q_IN 2
#define MIXER_IDX_Q_DUTY 3
#define MIXER_IDX_Q_NET 4
#define MIXER_IDX_Q_OUT 5
#define MIXER_IDX_OUT_MASS 6
#define MIXER_IDX_OUT_VOLU 7
#define MIXER_IDX_OUT_MOLE 8
#define MIXER_IDX_OUT_TEMP 9
#define MIXER_IDX_OUT_PRES 10
#define MIXER_IDX_OUT_ENTH 11
#define MIXER_IDX_OUT_MVOL 12
#define MIXER_IDX_OUT_COMP 13
#define MIXER_IDX_FEED_MASS 14
#define MIXER_IDX_FEED_VOLU 15
#define MIXER_IDX_SOL_FRAC 16
#define MIXER_IDX_SOL_MOLE 17
#define MIXER_IDX_SOL_TEMP 18
#define MIXER_IDX_SOL_PRES 19
#define MIXER_IDX_SOL_ENTH 20
#define MIXER_IDX_SOL_MVOL 21
#define MIXER_IDX_SOL_COMP 22
#define MIXER_IDX_SOL_SUM 23
#define MIXER_IDX_FEED_MOLE 24
#define MIXER_IDX_FEED_TEMP 25
#define MIXER_IDX_FEED_PRES 26
#define MIXER_IDX_FEED_ENTH 27
#define MIXER_IDX_FEED_MVOL 28
#define MIXER_IDX_FEED_COMP 29
#define MIXER_IDX_VFRACX 30
#define MIXER_IDX_VFRAC 31
#define MIXER_IDX_ENT_L_IN_V 32
#define MIXER_IDX_ENT_W_IN_V 33
#define MIXER_IDX_ENT_S_IN_V 34
#define MIXER_IDX_ENT_W_IN_L 35
#define MIXER_IDX_ENT_V_IN_L 36
#define MIXER_IDX_OUT_STDV 37

QRORB_API extern qr_int MIXER_IDX[MIXER_IDX_WORDS];

/* Variables, equations and nonzeros of an instance (19 arguments). */
QRORB_API void KAV_MIXERNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                            const qr_int* chem, const qr_int* chem_rec, const qr_int* nss, const qr_int* ssrec,
                            const qr_int* nin, const qr_int* maxin, const qr_int* ncomp, const qr_int* ids,
                            const qr_int* ldc, const qr_int* volunit, const qr_int* compact, const qr_int* outopt,
                            qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Places the instance after NEXT (in: last position used; out: the instance's last position)
   and fills MIXER_IDX (12 arguments). */
QRORB_API void KAV_MIXERIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
                            const qr_int* maxin, const qr_int* ncomp, const qr_int* phase, const qr_int* nfw,
                            const qr_int* chem, const qr_int* chem_rec, const qr_int* volunit, const qr_int* gen_opt);

/* Residuals (37 arguments and the length of MODEL). IERR is set to 0 and counts the errors of
   the instance's own property calls. A flashed outlet whose first substream is not "MIXED" writes
   one ERROR box on MSGUNIT and counts one error; every row is still written. */
QRORB_API void KAV_MIXERRES(const char* model, const double* x, double* f, const qr_int* nss, const qr_int* ssrec,
                            const qr_int* nin, const qr_int* maxin, const qr_int* ncomp, const qr_int* ids,
                            const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                            const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt,
                            const qr_logical* wsolflg, const qr_logical* extflash, const qr_int* hbalsign,
                            const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac,
                            const qr_int* gen_opt, const qr_int* compact, double* thres_l, double* thres_v,
                            double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
                            double* dxprop, double* chemwork, const void* unused35, const qr_int* msgunit,
                            qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (49 arguments and the length of MODEL): MODEL,
   NVAR, NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, LTHRES, then the residual
   arguments NSS .. COMPACT, the property arrays THRES_L .. KVAL, DXPROP, CHEMWORK, LCHEMWORK, an
   argument handed on, MSGUNIT and IERR. */
QRORB_API void KAV_MIXERJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* lwork, const qr_int* lthres,
                            const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* maxin,
                            const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt,
                            const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                            const qr_int* outopt, const qr_logical* wsolflg, const qr_logical* extflash,
                            const qr_int* hbalsign, const qr_int* volunit, const double* massfac,
                            const double* volfac, const double* dutyfac, const qr_int* gen_opt, const qr_int* compact,
                            double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v,
                            double* phi_w, double* kval, double* dxprop, double* chemwork, const qr_int* lchemwork,
                            const void* unused47, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Reads MODEL.CFG from the folder CFGPATH (40 arguments; 35 to 40 are the lengths of CFGPATH,
   MODEL, DESCR, CNAMES (one element), KVLFILE and RPTFMT). */
QRORB_API void KAV_MIXERCFG(const char* cfgpath, const char* model, char* descr, qr_int* nin, char* cnames,
                            qr_int* ncdef, qr_int* idsdef, const qr_int* ldc, qr_int* ids, qr_int* ncomp,
                            const qr_int* maxin, qr_int* hbalsign, qr_int* thermo_opt, const qr_int* ntopt,
                            qr_int* phase, qr_int* nfw, qr_logical* wsolflg, qr_logical* extflash, char* kvlfile,
                            char* rptfmt, qr_int* massunit, qr_int* volunit, double* massfac, double* volfac,
                            double* dutyfac, qr_int* gen_opt, const qr_int* nopt, qr_int* compact, qr_int* nvar,
                            qr_int* neq, qr_int* nnz, const qr_int* extra, const qr_int* msgunit, qr_int* ierr,
                            qr_len cfgpath_len, qr_len model_len, qr_len descr_len, qr_len cnames_len,
                            qr_len kvlfile_len, qr_len rptfmt_len);

/* Report of a solved instance on RPTUNIT, after the K-value block (30 arguments; 26 to 30 are
   the lengths of MODEL, DESCR, CNAMES (one element), RPTFMT and KVLFILE). */
QRORB_API void KAV_MIXERRPT(const char* model, const char* descr, const qr_int* nc, const qr_int* nin, char* cnames,
                            const qr_int* ncomp, const qr_int* ids, const qr_int* maxin, const qr_int* ldc,
                            qr_int* ipos, const qr_int* hbalsign, const qr_int* thermo_opt, const qr_int* phase,
                            const qr_int* nfw, const qr_int* massunit, const qr_int* volunit, const qr_int* gen_opt,
                            const double* x, const char* rptfmt, const char* kvlfile, double* kwork,
                            const qr_int* extra, const qr_int* msgunit, const qr_int* rptunit, qr_int* ierr,
                            qr_len model_len, qr_len descr_len, qr_len cnames_len, qr_len rptfmt_len,
                            qr_len kvlfile_len);

QRORB_END_DECLS

#endif
