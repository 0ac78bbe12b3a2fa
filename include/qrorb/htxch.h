/* Two-side heat exchanger (HTXCH) and the exchanger side block it shares with the multistream
   exchanger: a hot and a cold side, each an inlet (optionally mixed from several inlets), an
   outlet with the same flows and composition, an optional saturation point and resistance law,
   joined by terminal and log-mean temperature differences, an optional shell-pass correction FT,
   a heat-transfer coefficient U with its correlation, an area, the duty and optional
   zone-by-zone rating. The model has no configuration file and no report: every option is an
   argument of each call.

   HTXCH_BOTH_IDX: 180 words, HTXCH_BOTH_IDX[k - 1] is word k (counted from 1), 1-based positions
   of the instance placed last. Words 1 to 29 are the exchanger's:
     1 outlet approach  2, 3 terminal differences  4 log mean (times FT with GEN_OPT word 29 = 1)
     5 FT  6-13 R, P, N, X, P1, S and the two logarithms of the FT rows  14 U
     15 first of nine per-zone U  16 U reference  17 area  18 UA  19 hot exponent
     20 hot reference flow  21 cold exponent  22 cold reference flow  23-28 zone duties, point
     differences, interval log means, areas, UA products and duties  29 duty.
   Words 30 to 180 describe the side worked on last (the side block's words).
   HTXCH_HOT_IDX (100 words) and HTXCH_COLD_IDX (104 words, 101 used) are the packed copies of
   the side words 30-35, 42-69, 80-87, 96-111, 118-133, 151-157, 160-171 and 174-180 of each side;
   the cold copy's word 1 is the cold side's first position and its copy starts at word 2.
   HTXCH_ZONE_IDX: 20 words, the head of the zone record read last (words 1-9 the record's words
   1-9, 10-13 the starts of its four integer tables, 14-17 the starts of its reference tables). */
#ifndef QRORB_HTXCH_H
#define QRORB_HTXCH_H

#include "qrorb/export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define HTXCH_BOTH_IDX_WORDS 180
#define HTXCH_HOT_IDX_WORDS 100
#define HTXCH_COLD_IDX_WORDS 104
#define HTXCH_ZONE_IDX_WORDS 20
QRORB_API extern qr_int HTXCH_BOTH_IDX[HTXCH_BOTH_IDX_WORDS];
QRORB_API extern qr_int HTXCH_HOT_IDX[HTXCH_HOT_IDX_WORDS];
QRORB_API extern qr_int HTXCH_COLD_IDX[HTXCH_COLD_IDX_WORDS];
QRORB_API extern qr_int HTXCH_ZONE_IDX[HTXCH_ZONE_IDX_WORDS];

/* The effective outlet phase code and chemistry flag of a side by its saturation code (1: liquid
   below its bubble point, 2: vapour above its dew point). Argument 2 is not read. */
QRORB_API void KAV_HTXCHPHASE(const qr_int* phase, const qr_int* unused2, const qr_int* chem, const qr_int* chem_rec,
                              const qr_int* sat, qr_int* phase_out, qr_int* chem_out);

/* Rewrites the substream-K words of the side (36-41, 70-79, 88-95, 112-117) from its words;
   arguments 2 and 3 are not read. Substreams without components have no block: the stream blocks
   skip them, and the standard-volume flows and molecular weights (words 72 and 79) are counted
   over the substreams that have components. Returns word 79's new value. */
QRORB_API qr_int KAV_HX1IDX1(const qr_int* k, const qr_int* nss, const qr_int* ssrec, const qr_int* volflag,
                             const qr_int* ncomp);

/* Sizes (41 arguments): the hot side's group of 14 (substream count, stream class, component
   counts, component lists, leading dimension, GEN_OPT, THERMO_OPT, phase, free-water index,
   chemistry flag, chemistry record, volume-flow flag, saturation code, resistance flag), the
   cold side's, the specific-duty flag, the flow-direction code (1 countercurrent, 2 cocurrent),
   the zone record offset (0: none), the FT flag, the U code, the hot and cold flow basis, the
   inlet-mixing count table, a word not read, the inlet-mixing lists, then the three sizes. */
#define QRORB_HTXCH_SIDE_GROUP(p)                                                                                  \
  const qr_int *p##nss, const qr_int *p##ssrec, const qr_int *p##ncomp, const qr_int *p##ids, const qr_int *p##ld, \
      const qr_int *p##gen, qr_int *p##topt, const qr_int *p##phase, const qr_int *p##nfw, const qr_int *p##chem,  \
      const qr_int *p##chem_rec, const qr_int *p##volflag, const qr_int *p##sat, const qr_int *p##resist
QRORB_API void KAV_HTXCHNMZ(QRORB_HTXCH_SIDE_GROUP(h_), QRORB_HTXCH_SIDE_GROUP(c_), const qr_int* specific_duty,
                            const qr_int* flowdir, const qr_int* zone, const qr_int* ftflag, const qr_int* ucode,
                            const qr_int* h_basis, const qr_int* c_basis, const qr_int* in_counts,
                            const qr_int* unused37, const qr_int* in_ids, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Positions (38 arguments): the running position (in: last used; out: last used), the two side
   groups, the inlet-mixing count table, a word not read, the inlet-mixing lists, the
   specific-duty flag, the zone record offset, the FT flag, the U code and the two flow bases.
   Writes HTXCH_BOTH_IDX, HTXCH_HOT_IDX, HTXCH_COLD_IDX and, with zones, HTXCH_ZONE_IDX. */
QRORB_API void KAV_HTXCHIDX(qr_int* pos, QRORB_HTXCH_SIDE_GROUP(h_), QRORB_HTXCH_SIDE_GROUP(c_),
                            const qr_int* in_counts, const qr_int* unused31, const qr_int* in_ids,
                            const qr_int* specific_duty, const qr_int* zone, const qr_int* ftflag,
                            const qr_int* ucode, const qr_int* h_basis, const qr_int* c_basis);

/* Copies a side's packed words back into HTXCH_BOTH_IDX: 1 the hot side, any other value the
   cold side. */
QRORB_API void KAV_HTXCH_COPY_COMMON(const qr_int* side);

/* A temperature difference D kept positive below the threshold THR: THR / (2 - D / THR) when
   THR > 0 and THR > D, otherwise D. */
QRORB_API void KAV_HTXCHMAPP(const double* d, const double* thr, double* out);

/* Residuals (72 arguments): model name, variable count (not read), X, F; each side's residual
   group of 20 (substream count, stream class, component counts, component lists, leading
   dimension, GEN_OPT, THERMO_OPT, phase, free-water index, chemistry flag, chemistry record, the
   two flash switches, pressure-drop factor, volume-flow flag, mass-flow factor, basis-1 factor,
   volume-flow factor, saturation code, resistance flag); the specific-duty flag, flow-direction
   code, zone record offset, log-mean mode, FT flag, a word handed to the zone rows, U code, hot
   and cold flow basis, side duty factor, duty scale, approach threshold; the inlet-mixing count
   table, lists and leading dimension; the two property result records, the third record, the
   three fugacity vectors, the K-values, the derivative slot, the chemistry work vector, a word
   handed on, the message unit, the error counter and the length of the model name. */
#define QRORB_HTXCH_RES_GROUP(p)                                                                                     \
  const qr_int *p##nss, const qr_int *p##ssrec, const qr_int *p##ncomp, const qr_int *p##ids, const qr_int *p##ld,   \
      const qr_int *p##gen, qr_int *p##topt, const qr_int *p##phase, const qr_int *p##nfw, const qr_int *p##chem,    \
      const qr_int *p##chem_rec, const qr_logical *p##ff1, const qr_logical *p##ff2, const double *p##pf,            \
      const qr_int *p##volflag, const double *p##mf, const double *p##uf, const double *p##vf, const qr_int *p##sat, \
      const qr_int *p##resist
#define QRORB_HTXCH_RES_OPTIONS                                                                                 \
  const qr_int *specific_duty, const qr_int *flowdir, const qr_int *zone, const qr_int *lmmode,                 \
      const qr_int *ftflag, const void *zone_word, const qr_int *ucode, const qr_int *h_basis,                  \
      const qr_int *c_basis, const double *df, const double *scale, const double *thr, const qr_int *in_counts, \
      const qr_int *in_ids, const qr_int *in_ld
QRORB_API void KAV_HTXCHRES(const char* model, const qr_int* nvar, const double* x, double* f,
                            QRORB_HTXCH_RES_GROUP(h_), QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS,
                            double* rec1, double* rec2, double* rec3, double* phi1, double* phi2, double* phi3,
                            double* kval, double* dslot, double* chemwork, const void* pass69, const qr_int* lun,
                            qr_int* ierr, qr_len model_len);

/* Jacobian (83 arguments): model name, variable and equation counts, X, F, the values in pattern
   order, the pattern's row starts and columns, the direction count and map, the column offset,
   the derivative work array and its length, the length of each property result record, the
   residual arguments 5 to 68, the length of the chemistry work vector, the residual arguments 69
   to 71 and the length of the model name. */
QRORB_API void KAV_HTXCHJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* values, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                            const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                            const qr_int* nthr, QRORB_HTXCH_RES_GROUP(h_), QRORB_HTXCH_RES_GROUP(c_),
                            QRORB_HTXCH_RES_OPTIONS, double* rec1, double* rec2, double* rec3, double* phi1,
                            double* phi2, double* phi3, double* kval, double* dslot, double* chemwork,
                            const qr_int* lchem, const void* pass69, const qr_int* lun, qr_int* ierr,
                            qr_len model_len);

/* Zones: copies the head of the zone record at OFFSET of WKS_PLEX into HTXCH_ZONE_IDX. */
QRORB_API void KAV_HTXCH_INQ_ZONE(const qr_int* offset);
/* Places profile point P of the current side (words 134-140, 145-150); arguments 4 and 5 are
   not read. */
QRORB_API void KAV_HX1_ZONE_IDX(const qr_int* p, const qr_int* nss, const qr_int* ncomp, const qr_int* unused4,
                                const qr_int* unused5, const qr_int* phase, const qr_int* chem);
/* Places substream K at the current point (words 141-144, 158, 159, 172, 173); arguments 2, 4
   and 5 are not read. */
QRORB_API void KAV_HX1_ZONE_IDX1(const qr_int* k, const qr_int* unused2, const qr_int* ncomp, const qr_int* unused4,
                                 const qr_int* unused5);

#ifdef __cplusplus
}
#endif

#endif
