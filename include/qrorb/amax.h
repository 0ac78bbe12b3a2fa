/* Kettle-bundle covered area (AMAX): the share of the heat-transfer area of one or more kettle
   bundles that lies below the boiling liquid, from a level reading per bundle, tying the UA
   exchanger's area to the covered or the uncovered part of the total area.

   Options (five integers the host keeps with the UA exchanger): maximum-area switch (1 on,
   0 off), area method (1 circle segment, 2 fitted section), heat-transfer source (1 covered,
   2 uncovered), orientation (1 horizontal, 2 vertical) and the bundle count N (1 to 9).

   The block's variables are consecutive from S: At, Ac, Au, aeration factor a, bundle diameter
   or length D, Ltop, Lbot, span s, levels L1..LN, relative levels h1..hN, then the level biases
   B(i,j), i < j, i outer, j inner (b = N(N-1)/2 of them). It has 4 + N + b rows and
   11 + 7N + 3b nonzeros. A bundle count outside 1 to 9 adds, places and writes nothing. */
#ifndef QRORB_AMAX_H
#define QRORB_AMAX_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Defaults: switch 0, method 1, source 1, orientation 1, one bundle. */
QRORB_API void KAV_AMAXINIT(qr_int* max_area, qr_int* method, qr_int* source, qr_int* orientation, qr_int* n);

/* One statement of the UA exchanger's configuration file. handled: -1 when the statement is one of
   the block's five keywords (also with an invalid value), else 0. A bad value writes a box to
   msg_unit and adds one to ierr; a bad bundle count is stored all the same. Only words_len of the
   three text lengths is used. */
QRORB_API void KAV_AMAXCFG(const char* cfg_name, const qr_int* name_len, qr_logical* handled, const char* line,
                           const qr_int* line_used, const qr_int* line_no, const qr_int* kfirst, const qr_int* kend,
                           const qr_int* vfirst, const qr_int* vlast, const char* words, qr_int* max_area,
                           qr_int* source, qr_int* orientation, qr_int* n, qr_int* method, const qr_int* unused,
                           const qr_int* msg_unit, qr_int* ierr, qr_len cfg_name_len, qr_len line_len,
                           qr_len words_len);

/* Adds the block's variables, equations and nonzeros to the three running counts. */
QRORB_API void KAV_AMAXNMZ(const qr_int* n, qr_int* nvar, qr_int* neq, qr_int* nnz);

/* Positions from S: the eight scalars (At, Ac, Au, a, D, Ltop, Lbot, s), the first level, first
   relative level and first bias, and the last position of the block. unused is not read. */
QRORB_API void KAV_AMAXIDX(const qr_int* s, const qr_int* n, qr_int* at, qr_int* ac, qr_int* au, qr_int* aer,
                           qr_int* d, qr_int* ltop, qr_int* lbot, qr_int* span, qr_int* levels, qr_int* rel_levels,
                           qr_int* biases, qr_int* last, const qr_int* unused);

/* Appends the block's pattern through KAV_NEXT_NZ; rows from *row + 1, *row returns the last row. */
QRORB_API void KAV_AMAXAS(const qr_int* source, const qr_int* unused, const qr_int* n, qr_int* row, qr_int* count,
                          qr_int* cols, qr_int* rows, const qr_int* area, const qr_int* at, const qr_int* ac,
                          const qr_int* au, const qr_int* aer, const qr_int* d, const qr_int* ltop,
                          const qr_int* lbot, const qr_int* span, const qr_int* levels, const qr_int* rel_levels,
                          const qr_int* biases);

/* The block's rows after *row (advanced by 4 + N + b). x is not read: the variables are passed
   themselves. When no bundle has a positive relative level the level box is written and one is
   added to ierr. */
QRORB_API void KAV_AMAXRES(const double* x, double* f, const char* model, qr_int* row, const qr_int* method,
                           const qr_int* source, const qr_int* orientation, const qr_int* n, const double* area,
                           const double* at, const double* ac, const double* au, const double* aer, const double* d,
                           const double* ltop, const double* lbot, const double* span, const double* levels,
                           const double* rel_levels, const double* biases, const qr_int* unused,
                           const qr_int* msg_unit, qr_int* ierr, qr_len model_len);

/* Covered fraction of one bundle at relative level h (0 below 0, 1 above 1). */
QRORB_API void KAV_FCTCVRD(const double* h, double* f, const qr_int* method, const qr_int* orientation);

/* Appends the block's report to the report unit; nothing for a format starting "NONE". */
QRORB_API void KAV_AMAXRPT(const char* format, const qr_int* orientation, const qr_int* n, const double* at,
                           const double* ac, const double* au, const double* aer, const double* d, const double* ltop,
                           const double* lbot, const double* span, const double* levels, const double* rel_levels,
                           const double* biases, const qr_int* unused1, const qr_int* rpt_unit, const qr_int* unused2,
                           qr_int* ierr, const qr_int* unused3, qr_len format_len);

QRORB_END_DECLS

#endif
