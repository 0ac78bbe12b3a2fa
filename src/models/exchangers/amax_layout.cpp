// The kettle-bundle block's defaults, sizes, positions and pattern. A bundle count outside 1 to 9
// (which the reader boxes but stores) adds, places and appends nothing.
#include "models/exchangers/amax_rows.h"
#include "qrorb/amax.h"
#include "qrorb/sparsity.h"

namespace {

using qrorb::exchangers::amax::bias_count;
using qrorb::exchangers::amax::valid_count;

// Appends one entry of the block's pattern; KAV_NEXT_NZ ignores its four mark arguments.
struct Pattern {
  // A reference to the caller's counter, so entries appended through add() are counted there
  // without copying a total back.
  qr_int& count;
  qr_int* cols;
  qr_int* rows;
  qr_int row = 0;
  void add(qr_int col) const {
    const qr_int mark = 0;
    KAV_NEXT_NZ(&mark, &mark, &mark, &mark, &row, &count, rows, cols, &col);
  }
};

}  // namespace

extern "C" {

QRORB_API void KAV_AMAXINIT(qr_int* max_area, qr_int* method, qr_int* source, qr_int* orientation, qr_int* n) {
  *max_area = 0;
  *method = 1;
  *source = 1;
  *orientation = 1;
  *n = 1;
}

// Adds to the caller's totals. For three bundles, with 3 pairs, that is 17 variables, 10 rows and
// 11 + 21 + 9 = 41 entries. These numbers must agree with the positions in KAV_AMAXIDX and the
// entries in KAV_AMAXAS.
QRORB_API void KAV_AMAXNMZ(const qr_int* n, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  if (!valid_count(*n)) return;
  const qr_int b = bias_count(*n);
  *nvar += 8 + 2 * *n + b;
  *neq += 4 + *n + b;
  *nnz += 11 + 7 * *n + 3 * b;
}

// Lays the variables out without gaps from s. With s = 101 and three bundles, the scalars take 101
// to 108, levels 109 to 111, relative levels 112 to 114 and biases 115 to 117, which is last.
QRORB_API void KAV_AMAXIDX(const qr_int* s, const qr_int* n, qr_int* at, qr_int* ac, qr_int* au, qr_int* aer,
                           qr_int* d, qr_int* ltop, qr_int* lbot, qr_int* span, qr_int* levels, qr_int* rel_levels,
                           qr_int* biases, qr_int* last, const qr_int*) {
  if (!valid_count(*n)) return;
  qr_int* scalars[] = {at, ac, au, aer, d, ltop, lbot, span};
  for (qr_int k = 0; k < 8; ++k) *scalars[k] = *s + k;
  *levels = *s + 8;
  *rel_levels = *s + 8 + *n;
  *biases = *s + 8 + 2 * *n;
  *last = *s + 7 + 2 * *n + bias_count(*n);
}

QRORB_API void KAV_AMAXAS(const qr_int* source, const qr_int*, const qr_int* n, qr_int* row, qr_int* count,
                          qr_int* cols, qr_int* rows, const qr_int* area, const qr_int* at, const qr_int* ac,
                          const qr_int* au, const qr_int* aer, const qr_int* d, const qr_int* ltop,
                          const qr_int* lbot, const qr_int* span, const qr_int* levels, const qr_int* rel_levels,
                          const qr_int* biases) {
  if (!valid_count(*n)) return;
  Pattern p{*count, cols, rows};
  // row arrives as the last row already used, so it is raised before each row's entries and ends
  // on this block's last row.
  p.row = ++*row;
  p.add(*area);
  // The source changes which column is placed, not how many, so the entry count needs no source
  // argument.
  p.add(*source == qrorb::exchangers::amax::kCoveredSource ? *ac : *au);
  p.row = ++*row;
  p.add(*at);
  p.add(*ac);
  for (qr_int k = 0; k < *n; ++k) p.add(*rel_levels + k);
  p.row = ++*row;
  for (const qr_int* c : {at, ac, au}) p.add(*c);
  p.row = ++*row;
  for (const qr_int* c : {ltop, lbot, span, d}) p.add(*c);
  for (qr_int k = 0; k < *n; ++k) {
    p.row = ++*row;
    // Both the diameter and the span are placed whatever the options are, which keeps this row at
    // the six entries that KAV_AMAXNMZ counts.
    for (const qr_int c : {*aer, *d, *rel_levels + k, *ltop, *levels + k, *span}) p.add(c);
  }
  qr_int pair = 0;
  for (qr_int i = 0; i < *n; ++i)
    for (qr_int j = i + 1; j < *n; ++j) {
      // One row for each pair of bundles with i below j. For three bundles, biases 0, 1 and 2
      // belong to the pairs (0,1), (0,2) and (1,2).
      p.row = ++*row;
      for (const qr_int c : {*biases + pair++, *levels + j, *levels + i}) p.add(c);
    }
}

}  // extern "C"
