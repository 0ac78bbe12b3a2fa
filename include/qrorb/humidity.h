/* Relative humidity (HUMID): an equation block on one stream. Its NC + 9 variables: mass flow,
   molar flow, temperature, pressure, molar enthalpy, molar volume, NC mole fractions, then the
   relative humidity (percent), the water vapour pressure and the molecular weight. Four rows:
   mass flow = molar flow x molecular weight x C, RH = 100 y P / Pv, Pv = K(water) P, and the
   molecular weight of the composition. The reader returns the sizes; there is no NMZ routine. */
#ifndef QRORB_HUMIDITY_H
#define QRORB_HUMIDITY_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Reads MODEL.CFG from CFGPATH (20 arguments and the lengths of CFGPATH, MODEL, DESCR, one element
   of CNAMES and RPTFMT). NC is set to 0 at entry; the sizes are NC + 9, 4, NC + 11. */
QRORB_API void KAV_HUMIDCFG(const char* cfgpath, const char* model, char* descr, char* cnames, qr_int* nc,
                            qr_int* comps, const qr_int* capacity, const qr_int* ntopt, qr_int* thermo_opt,
                            qr_int* iw, double* c, char* rptfmt, qr_int* gen_opt, const qr_int* nopt, qr_int* nvar,
                            qr_int* neq, qr_int* nnz, const qr_int* extra, const qr_int* msgunit, qr_int* ierr,
                            qr_len cfgpath_len, qr_len model_len, qr_len descr_len, qr_len cnames_len,
                            qr_len rptfmt_len);

/* Residuals (18 arguments and the length of MODEL). IERR is only added to. */
QRORB_API void KAV_HUMIDRES(const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps,
                            const qr_int* thermo_opt, const qr_int* iw, const double* c, const qr_int* gen_opt,
                            double* tres1, double* tres2, double* fug1, double* fug2, double* kval, double* dslot,
                            const void* unused16, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

/* Jacobian in the host's row-ordered pattern (29 arguments and the length of MODEL). The need of
   w directions per pass is w x (NV + NE + 2 NR + 3 NC). */
QRORB_API void KAV_HUMIDJAC(const char* model, const qr_int* nv, const qr_int* ne, const double* x, double* f,
                            double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                            const qr_int* joff, double* work, const qr_int* lwork, const qr_int* nr, const qr_int* nc,
                            const qr_int* comps, const qr_int* thermo_opt, const qr_int* iw, const double* c,
                            const qr_int* gen_opt, double* tres1, double* tres2, double* fug1, double* fug2,
                            double* kval, double* dslot, const void* unused27, const qr_int* msgunit, qr_int* ierr,
                            qr_len model_len);

/* Report (10 arguments and the lengths of MODEL, DESCR, RPTFMT and one element of CNAMES). */
QRORB_API void KAV_HUMIDRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                            const qr_int* comps, const char* rptfmt, char* cnames, const void* unused8,
                            const qr_int* rptunit, qr_int* ierr, qr_len model_len, qr_len descr_len,
                            qr_len rptfmt_len, qr_len cnames_len);

QRORB_END_DECLS

#endif
