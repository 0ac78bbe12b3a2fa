/* Chemical-equilibrium reactor (REQUIL): one feed (the inlet-mixing block's mixed stream), reactions
   given by stoichiometric coefficients NU(LDC, NSS, NRXN) (positive for products), each with a
   free extent (RXFLAG -1) or held at the equilibrium constant of ideal-gas Gibbs energies at the
   outlet temperature plus an approach, and one product, split into phases by the reactor's own
   rows (phase codes 1 and -1) or by the flash-with-entrainment block. Temperatures are in K and
   pressures in the unit of the property system's reference pressure.

   REQUIL_IDX: 100 words counted from 0 (REQUIL_IDX[w] is word w), words 0-97 hold 1-based positions
   of the instance placed last:
     0-5 feed MOLE, TEMP, PRES, ENTH, MVOL, COMP   6-11 second feed copy (or words 0-5)
     12-17 the feed of the current substream   18 DP   19 QIN   20 QDUTY   21 QAUX   22 QOUT
     23-30 product MASS, VOLU, MOLE, TEMP, PRES, ENTH, MVOL, COMP   31-38 the stream split into
     phases   39-46 that stream's current substream   47-54 the product's current substream
     55 VFRACX   56 VCOMP   57 LCOMP   58 VFUGC   59 LFUGC   60 ENT_L_IN_V   61-68 vapour outlet
     69-76 its current substream   77-84 liquid outlet   85-92 its current substream
     93 EXTENT   94 TAPP   95 LNK   96 NETGEN   97 NETGEN of the current substream.
   A substream without components has no block, count or rows. */
#ifndef QRORB_REQUIL_H
#define QRORB_REQUIL_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define REQUIL_IDX_WORDS 100
QRORB_API extern qr_int REQUIL_IDX[REQUIL_IDX_WORDS];

QRORB_API void KAV_REQUILNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                             const qr_int* chem, const qr_int* chemrec, const qr_int* nss, const qr_int* ssrec,
                             const qr_int* ncomp, const qr_int* cids, const qr_int* ldc, const qr_int* volflow,
                             const qr_int* nrxn, const qr_int* rxflag, const double* nu, qr_int* nvar, qr_int* neqn,
                             qr_int* nnz);

QRORB_API void KAV_REQUILIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                             const qr_int* ncompi, const qr_int* cidsi, const qr_int* ldc, qr_int* thermo_opt,
                             const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                             const qr_int* gen_opt, const qr_int* volflow, const qr_int* nrxn, const qr_int* rxflag);

/* The current-substream words for substream K. Arguments 2 and 3 are not read. */
QRORB_API void KAV_REQUILIDX1(const qr_int* k, const qr_int* nss, const qr_int* ssrec, const qr_int* volflow,
                              const qr_int* ncomp);

/* Arguments 4 to 26 of the residual routine. */
#define QRORB_REQUIL_PARAMS                                                                                        \
  const qr_int *nss, const qr_int *ssrec, const qr_int *ncomp, const qr_int *cids, const qr_int *ncompi,           \
      const qr_int *cidsi, const qr_int *ldc, qr_int *thermo_opt, const qr_int *phase, const qr_int *nfw,          \
      const qr_int *chem, const qr_int *chemrec, const qr_logical *flashflag1, const qr_logical *flashflag2,       \
      const void *unused18, const qr_int *gen_opt, const qr_int *volflow, const double *fmass, const double *fvol, \
      const double *fduty, const qr_int *nrxn, const qr_int *rxflag, const double *nu

/* The residuals (38 arguments and the length of MODEL). An outlet phase code that places no
   equilibrium compositions (-4) with a reaction at equilibrium writes one ERROR box and counts one
   error; its equilibrium rows then read the product's composition with fugacity coefficients 1.
   A flashed outlet whose first substream is not "MIXED" writes one ERROR box and counts one error;
   every row is still written. */
QRORB_API void KAV_REQUILRES(const char* model, const double* x, double* f, QRORB_REQUIL_PARAMS, double* res1,
                             double* res2, double* res3, double* phi1, double* phi2, double* phi3, double* kvec,
                             double* dx, double* scratch, const qr_int* spare, const qr_int* msgunit, qr_int* ierr,
                             qr_len model_len);

/* The Jacobian in the host's pattern order (50 arguments and the length of MODEL). */
QRORB_API void KAV_REQUILJAC(const char* model, const qr_int* nvar, const qr_int* neqn, const double* x, double* f,
                             double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                             const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                             const qr_int* nprop, QRORB_REQUIL_PARAMS, double* res1, double* res2, double* res3,
                             double* phi1, double* phi2, double* phi3, double* kvec, double* dx, double* scratch,
                             const qr_int* nscr, const qr_int* spare, const qr_int* msgunit, qr_int* ierr,
                             qr_len model_len);

QRORB_END_DECLS

#endif
