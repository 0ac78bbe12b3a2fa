/* Compressor (COMPR): one compressor or expander on a mixed inlet, with an optional flashed
   outlet, head, efficiency and surge curves, a power loss and a method chosen by a method word.
   Every argument by pointer. */
#ifndef QRORB_COMPR_H
#define QRORB_COMPR_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Guarded (x / y)^n and ln(x / y): below the denominator floor y_min the ratio continues as
   x / y_min - (y - y_min) / y_min^2; below the ratio floor r_min the power or logarithm continues
   along its tangent at r_min. Floors must be positive; tests are strict. */
QRORB_API double KAV_COMPR_DPOWR(const double* x, const double* y, const double* n, const double* y_min,
                                 const double* r_min);
QRORB_API double KAV_COMPR_DLOGR(const double* x, const double* y, const double* y_min, const double* r_min);

/* COMPR_IDX: 141 words, word k is COMPR_IDX[k - 1] (counted from 1); positions in X of the
   instance placed last, except the counts in words 14, 16, 30, 32, 36, 37, 38, 82, 98, 112, 140.
   Words of an absent block keep what they held. */
#define COMPR_IDX_WORDS 141
QRORB_API extern qr_int COMPR_IDX[COMPR_IDX_WORDS];

/* Curve records HEADCRV, EFFCRV, SURGECRV: eight integers (form, flow code, result code, -,
   coefficients, speed-scaling switch, speed lines, table index in WKS_PLEX). LOSSREC: word 1 the
   loss form, word 5 the number of loss coefficients. */

/* Sizes of the instance without its inlet-mixing block (19 arguments; the last three zeroed,
   then written). */
QRORB_API void KAV_COMPRNMZ(const qr_int* ncomp, const qr_int* comps, qr_int* thermo_opt, const qr_int* gen_opt,
                            const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                            const qr_int* method, const qr_int* mode, const qr_int* kopt, const qr_int* npoint,
                            const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv,
                            const qr_int* lossrec, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Places the instance after NEXT (advanced to its last position), fills COMPR_IDX and returns the
   numbers of inlet and outlet work streams (22 arguments). */
QRORB_API void KAV_COMPRIDX(qr_int* next, qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase,
                            const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, qr_int* nwin, qr_int* nwout,
                            const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax, const qr_int* ncin,
                            const qr_int* cin, const qr_int* method, const qr_int* mode, const qr_int* kopt,
                            const qr_int* npoint, const qr_int* headcrv, const qr_int* effcrv, const qr_int* surgecrv,
                            const qr_int* lossrec);

/* Residuals of the instance (46 arguments and the length of MODEL): places the instance after
   NEXT (0: the inlets are counted from the instance's first variable), writes its rows after
   NROW (both advanced) and the effective curve and loss coefficients. Errors counted in IERR. */
QRORB_API void KAV_COMPRRES(const char* model, const double* x, qr_int* next, double* f, qr_int* nrow,
                            const double* hpar, const double* refcond, qr_int* thermo_opt, const qr_int* gen_opt,
                            const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                            const qr_int* method, const qr_int* mode, const qr_int* kopt, const qr_int* npoint,
                            const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax, const qr_int* headcrv,
                            double* headc, const double* headc0, const qr_int* effcrv, double* effc,
                            const double* effc0, const qr_int* surgecrv, double* surgec, const double* surgec0,
                            const qr_int* lossrec, double* lossc, const double* lossc0, double* res1, double* res2,
                            double* res3, double* phi1, double* phi2, double* phi3, double* kval, double* dx,
                            double* work, const qr_int* ncin, const qr_int* cin, const qr_int* iuser,
                            const qr_int* lun, qr_int* ierr, qr_len model_len);

/* Jacobian values of the instance in the host's pattern order (58 arguments and the length of
   MODEL): MODEL, NX, NF, VAL, IA, JA, NDIR, DIRCOL, JOFF, DWORK, NDWORK, NPROP, then KAV_COMPRRES's
   arguments X to WORK, NWORK (the length of WORK), then NCIN, CIN, IUSER, LUN, IERR. */
QRORB_API void KAV_COMPRJAC(const char* model, const qr_int* nx, const qr_int* nf, double* val, const qr_int* ia,
                            const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff,
                            double* dwork, const qr_int* ndwork, const qr_int* nprop, const double* x, qr_int* next,
                            double* f, qr_int* nrow, const double* hpar, const double* refcond, qr_int* thermo_opt,
                            const qr_int* gen_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                            const qr_int* chemrec, const qr_int* method, const qr_int* mode, const qr_int* kopt,
                            const qr_int* npoint, const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax,
                            const qr_int* headcrv, double* headc, const double* headc0, const qr_int* effcrv,
                            double* effc, const double* effc0, const qr_int* surgecrv, double* surgec,
                            const double* surgec0, const qr_int* lossrec, double* lossc, const double* lossc0,
                            double* res1, double* res2, double* res3, double* phi1, double* phi2, double* phi3,
                            double* kval, double* dx, double* work, const qr_int* nwork, const qr_int* ncin,
                            const qr_int* cin, const qr_int* iuser, const qr_int* lun, qr_int* ierr,
                            qr_len model_len);

QRORB_END_DECLS

#endif /* QRORB_COMPR_H */
