/* Flange (FLNG): the interface between a stream of this library (ORB side, internal English
   units) and a stream of the SELVA family (SI units), both held as the instance's variables.

   FLTYPE combines the model type with the SELVA stream form: 1 (ORB, FLOW), -1 (ORB, FRACTION),
   2 (SELVA, FLOW), -2 (SELVA, FRACTION); any other value gives an empty instance. The variables
   lie at fixed positions counted from 1 (with n = NC and v = 1 when VOLUNIT > 0):

   1   O_MOLE O_TEMP O_PRES O_ENTH O_MVOL O_COMP(n) DPRES DENTH S_COMP(n) S_FLOW S_ENTH S_PRES S_TEMP
   -1  O_MOLE O_TEMP O_PRES O_ENTH O_MVOL O_COMP(n) DPRES DENTH S_FLOW S_TEMP S_PRES S_ENTH S_MVOL
       S_COMP(n)
   2   S_COMP(n) S_FLOW S_ENTH S_PRES DPRES DENTH O_MASS [O_VOLU] O_MOLE O_TEMP O_PRES O_ENTH O_MVOL
       O_COMP(n), then for phase codes 0 and -2 the flash block: VFRAC [FEFF] vapour slot (MOLE
       TEMP PRES ENTH MVOL COMP(n) SUM FUGC(n)), liquid slot (the same), [free-water slot: MOLE
       TEMP PRES ENTH MVOL COMP WFRAC WVP MVAPF]
   -2  S_FLOW S_TEMP S_PRES S_ENTH S_MVOL S_COMP(n) DPRES DENTH O_MASS [O_VOLU] O_MOLE O_TEMP
       O_PRES O_ENTH O_MVOL O_COMP(n)

   TRES1 and TRES2 are THERMO_RES records (liquid, vapour); FUG1, FUG2 and KVAL hold NC reals. */
#ifndef QRORB_FLANGE_H
#define QRORB_FLANGE_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Variables, equations and nonzeros of an instance (11 arguments). */
QRORB_API void KAV_FLNGNMZ(const qr_int* gen_opt, const qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                           const qr_int* nc, const qr_int* comps, const qr_int* volunit, const qr_int* fltype,
                           qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Residuals (24 arguments and the length of MODEL). IERR is only added to. */
QRORB_API void KAV_FLNGRES(const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps,
                           qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* gen_opt,
                           const qr_int* volunit, const qr_int* fltype, const double* massfac, const double* volfac,
                           const qr_logical* wsolflg, const qr_logical* extflash, double* tres1, double* tres2,
                           double* fug1, double* fug2, double* kval, double* tderiv, const void* unused22,
                           const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (35 arguments and the length of MODEL): MODEL, NVAR,
   NEQ, X, F, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, LWORK, LTRES, then the residual arguments
   NC .. IERR. The need of w directions per pass is w x (NVAR + NEQ + 2 LTRES + 3 NC). */
QRORB_API void KAV_FLNGJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                           double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                           const qr_int* joff, double* work, const qr_int* lwork, const qr_int* ltres,
                           const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
                           const qr_int* nfw, const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
                           const double* massfac, const double* volfac, const qr_logical* wsolflg,
                           const qr_logical* extflash, double* tres1, double* tres2, double* fug1, double* fug2,
                           double* kval, double* tderiv, const void* unused33, const qr_int* msgunit, qr_int* ierr,
                           qr_len model_len);

/* Reads MODEL.CFG from the folder CFGPATH (27 arguments, then the lengths of CFGPATH, MODEL,
   DESCR, one element of CNAMES and RPTFMT). */
QRORB_API void KAV_FLNGCFG(const char* cfgpath, const char* model, char* descr, char* cnames, qr_int* nc,
                           qr_int* comps, const qr_int* maxnc, const qr_int* ntopt, qr_int* thermo_opt, qr_int* phase,
                           qr_int* nfw, qr_logical* wsolflg, qr_logical* extflash, qr_int* massunit, qr_int* volunit,
                           double* massfac, double* volfac, qr_int* fltype, char* rptfmt, qr_int* gen_opt,
                           const qr_int* nopt, qr_int* nvar, qr_int* neq, qr_int* nnz, const qr_int* extra,
                           const qr_int* msgunit, qr_int* ierr, qr_len cfgpath_len, qr_len model_len,
                           qr_len descr_len, qr_len cnames_len, qr_len rptfmt_len);

/* Report of the ORB side on the report unit (19 arguments, then the lengths of MODEL and DESCR).
   Arguments 6, 16 and 18 are not read; of RPTFMT the first four characters are read. */
QRORB_API void KAV_FLNGRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                           const qr_int* comps, const void* unused6, const qr_int* phase, const qr_int* nfw,
                           const char* rptfmt, const qr_int* gen_opt, const qr_int* massunit, const qr_int* volunit,
                           const double* massfac, const double* volfac, const qr_int* fltype, const void* unused16,
                           const qr_int* rptunit, const void* unused18, qr_int* ierr, qr_len model_len,
                           qr_len descr_len);

QRORB_END_DECLS

#endif
