/* Derivative bridges of the flash-with-entrainment twin to the property operations without a
 * derivative twin: the activity terms (KAV_ZGAMMA after KAV_THERMO) and the equilibrium
 * constants (TFION_KRXN2). Each evaluates the operation at the given point, into the caller's
 * output arrays, and once more for every seeded input with that input moved by a step, and
 * writes the one-sided quotient (perturbed - base) / step into the row of the seeded direction.
 *
 * An input is seeded in direction d when entry d of its gradient column is the first nonzero
 * (NaN counts) among entries 1..min(g_p_, leading dimension); only its position is used, so a
 * seed of 2.0 gives the plain quotient. Inputs seeded in one direction (a coloured pass) add
 * their quotients in that row. Only entries 1..g_p_ of an output gradient column are written: they are
 * zeroed first, then filled.
 *
 * The perturbed evaluations work on copies of the inputs and write into scratch (a slice of
 * WKS_PLEX from WKA_DMALLOC, given back at the end of the call), so the caller's variables are
 * never changed and its records, fugacity coefficients, K-values and result slices hold the
 * evaluation at the given point. When no slice can be had nothing is perturbed and the gradients
 * stay 0 (G_KAV_ZGAMMA counts one error in IERR; the allocator reports the shortage). */
#ifndef QRORB_FLASHENT_BRIDGES_H
#define QRORB_FLASHENT_BRIDGES_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Activity terms of one liquid slot: KAV_THERMO (phase code -1, composition X twice, T, P, the
   record REC twice, PHI twice, K, DSLOT, IERR) then KAV_ZGAMMA (NC, IDS, CLASSES, THERMO_OPT,
   DESC, X, T, P, PHI, PHI, K, DSLOT, OUT, IERR), differentiated by T, P and each entry of X.
   Step of an input of value v: 1e-10 when |v| < 1e-4, else 1e-6 v (signed). The gradients of
   REC, PHI and K are not used. */
QRORB_API void G_KAV_ZGAMMA(const qr_int* g_p, const qr_int* nc, const qr_int* ids, const qr_int* classes,
                            const qr_int* thermo_opt, const qr_int* desc, const double* x, const double* g_x,
                            const qr_int* ldg_x, const double* t, const double* g_t, const qr_int* ldg_t,
                            const double* p, const double* g_pr, const qr_int* ldg_pr, double* rec, double* g_rec,
                            const qr_int* ldg_rec, double* phi, double* g_phi, const qr_int* ldg_phi, double* k,
                            double* g_k, const qr_int* ldg_k, double* dslot, double* out, double* g_out,
                            const qr_int* ldg_out, qr_int* ierr);

/* Equilibrium constants of TFION_KRXN2 (its arguments in the order of the residual driver's
   call, the final integer 2 supplied here) differentiated by T with the step
   1e-6 max(|T|, 1). The pressure and the first and third result slices are triples whose
   gradients are neither read nor written. */
QRORB_API void G_TFION_KRXN2(const qr_int* g_p, const double* t, const double* g_t, const qr_int* ldg_t,
                             const qr_int* nr, const qr_int* n12, const qr_int* n3, const double* nu,
                             const double* rreal, const qr_int* list11, const qr_int* ints13, const qr_int* ncomp,
                             const qr_int* ids, const qr_int* ns, const qr_int* salt_pos, const qr_int* salt_ids,
                             double* lnkm, double* g_lnkm, const qr_int* ldg_lnkm, const qr_int* desc,
                             const qr_int* im1, const qr_int* i0, const double* kbase, const double* reals17,
                             double* lnk, double* g_lnk, const qr_int* ldg_lnk, const double* p, const double* g_pr,
                             const qr_int* ldg_pr, double* dlnk, double* g_dlnk, const qr_int* ldg_dlnk);

QRORB_END_DECLS

#endif
