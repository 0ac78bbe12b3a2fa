/* Multistream exchanger (MHEATX): the streams of one side of a multistream exchanger, the
   exchanger's other streams as external entries known by their duties and profiles, the hot and
   cold composite curves on a grid of equal duty steps, the approach along the exchanger, interval
   and cumulative UA, transfer units, the minimum approach and a duty balance with a heat leak.

   MHEATX_IDX: 24 words (23 used), MHEATX_IDX[k - 1] is word k, the first 1-based position of:
     1 entry duties (a)  2 total cold duty  3 total hot duty  4 heat leak  5 heat-leak fraction
     6 total UA  7 minimum approach  8 mean temperature difference  9, 10 hot and cold transfer
     units  11 entry profiles (entry j: duties at 11 + (j - 1)(2N + 2), temperatures N + 1 later)
     12 own streams' duties at the interior grid points  13 the same, clipped  14 entries' duties
     at the interior grid points  15 the same, clipped  16 hot composite  17 cold composite
     18 approach  19 interval log means  20 interval UA  21 cumulative UA  22 interval duties
     23 cumulative duties.
   Positions follow in the order 1, 3, 2, 4, 5, 7, 8, 6, 9, 10, 11, 12, 14, 13, 15, 16 ... 23. */
#ifndef QRORB_MHEATX_H
#define QRORB_MHEATX_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define MHEATX_IDX_WORDS 24
QRORB_API extern qr_int MHEATX_IDX[MHEATX_IDX_WORDS];

/* Sizes (24 arguments): n own streams, the own-side code (1 hot, -1 cold), a entries and their
   codes (a), the hot and cold single-profile flags, per stream the substream counts (n), stream
   classes (n), the largest substream count, the component-count table (largest + 1 rows per
   stream), the component lists (leading dimension ld, largest + 1 columns per stream), ld,
   GEN_OPT (100 words per stream), THERMO_OPT (75 per stream), phases, free-water indices,
   chemistry flags, chemistry records (n each), the zone record, resistance flags (n), N, then
   the variables, equations and nonzeros (set). A single-profile flag counts only where its side
   has one stream or entry. */
QRORB_API void KAV_MHEATXNMZ(const qr_int* n, const qr_int* own_code, const qr_int* a, const qr_int* entry_codes,
                             const qr_int* hot_single, const qr_int* cold_single, const qr_int* nss,
                             const qr_int* ssrec, const qr_int* max_nss, const qr_int* ncomp, const qr_int* ids,
                             const qr_int* ld, const qr_int* gen, qr_int* topt, const qr_int* phase,
                             const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* zone,
                             const qr_int* resist, const qr_int* grid, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* One stream's positions (14 arguments): the running position (last used, in/out), then the
   stream's substream count, class, component counts, component lists, ld, GEN_OPT, THERMO_OPT,
   phase, free-water index, chemistry flag, chemistry record, the zone record and its resistance
   flag. Places the stream's side words in HTXCH_BOTH_IDX, then its duty at word 29. */
QRORB_API void KAV_MHEATXIDX(qr_int* pos, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                             const qr_int* ids, const qr_int* ld, const qr_int* gen, qr_int* topt,
                             const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                             const qr_int* zone, const qr_int* resist);

/* Residuals (45 arguments): model name, X, F, then the group below (n to the entries' table
   positions), the work table (N + 1), the three property records, the three fugacity vectors, the
   K-values, the derivative slot, the chemistry work vector, a word not read, the message unit,
   the error counter and the name length. Fills the own streams' first profile duty and
   temperature positions (n each) and the entries' duty and temperature table positions (a each). */
#define QRORB_MHEATX_STREAM_PARAMS                                                                                   \
  const qr_int *n, const qr_int *own_code, const qr_int *a, const qr_int *entry_codes, const qr_int *hot_single,     \
      const qr_int *cold_single, const qr_int *nss, const qr_int *ssrec, const qr_int *max_nss, const qr_int *ncomp, \
      const qr_int *ids, const qr_int *ld, const qr_int *gen, qr_int *topt, const qr_int *phase, const qr_int *nfw,  \
      const qr_int *chem, const qr_int *chem_rec, const qr_logical *ff1, const qr_logical *ff2, const qr_int *zone,  \
      const qr_int *resist, const qr_int *grid, const qr_int *flowdir, qr_int *duty_pos, qr_int *temp_pos,           \
      qr_int *entry_duty_pos, qr_int *entry_temp_pos
#define QRORB_MHEATX_STREAM_ARGS                                                                                    \
  n, own_code, a, entry_codes, hot_single, cold_single, nss, ssrec, max_nss, ncomp, ids, ld, gen, topt, phase, nfw, \
      chem, chem_rec, ff1, ff2, zone, resist, grid, flowdir, duty_pos, temp_pos, entry_duty_pos, entry_temp_pos

QRORB_API void KAV_MHEATXRES(const char* model, const double* x, double* f, QRORB_MHEATX_STREAM_PARAMS, double* work,
                             double* rec1, double* rec2, double* rec3, double* phi1, double* phi2, double* phi3,
                             double* kval, double* dslot, double* chemwork, const void* unused, const qr_int* lun,
                             qr_int* ierr, qr_len model_len);

/* Jacobian (56 arguments): model name, variables, rows, X, F, the values (out, in pattern
   order), row starts, column list, directions, the direction of each variable, the column
   offset, the derivative work array and its size, then the residual routine's arguments from n
   to the chemistry work vector, that vector's length, and the residual routine's last four. The
   work array holds w (61 + M + N + V + A + 4L) words for w directions per pass (M rows, V
   variables, A the chemistry vector's length, L the leading dimension). */
QRORB_API void KAV_MHEATXJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                             double* values, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                             const qr_int* dircol, const qr_int* joff, double* dwork, const qr_int* lwork,
                             QRORB_MHEATX_STREAM_PARAMS, double* work, double* rec1, double* rec2, double* rec3,
                             double* phi1, double* phi2, double* phi3, double* kval, double* dslot, double* chemwork,
                             const qr_int* lchem, const void* unused, const qr_int* lun, qr_int* ierr,
                             qr_len model_len);

/* Fills MHEATX_IDX after the running position pos (the last used; returned as the last used) for
   n own streams, a external entries and N grid intervals. Words 1 to 5 are placed for any a
   (with a <= 0, word 1 has no positions); with N = 0 words 6 to 10 keep their values and words 11
   to 23 hold the last position used. */
QRORB_API void KAV_MHEATXIDX1(qr_int* pos, const qr_int* n, const qr_int* a, const qr_int* grid);

/* Copies src(1..m) into dst and makes it strictly monotone in direction (+1 or -1): each step
   keeps the source's step where it exceeds tolerance / m and is smoothly held at about that or
   more where it does not. m <= 0 does nothing. */
QRORB_API void KAV_MHEATX_TABLE_ADJUST(const qr_int* m, const double* src, const qr_int* direction,
                                       const double* tolerance, double* dst);

QRORB_END_DECLS

#endif
