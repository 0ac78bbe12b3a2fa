// The property-set block's sizes and sparsity pattern.
#include <algorithm>

#include "models/propset/propset_count.h"
#include "qrorb/propset.h"
#include "qrorb/sparsity.h"

namespace {

using qrorb::propset::Int;
// The sizes and the pattern both compare with this by exact equality, so a caller must pass
// precisely 1e35 for "not given"; any other number counts as a block value and drops the stream's
// column.
constexpr double kNotGiven = 1e35;  // a block temperature or pressure the host did not give

}  // namespace

// Adds to NVAR, NEQN and NNZ without resetting them, so the caller sets their starting totals. One
// evaluation of two values that depend on temperature and on three components, with no block
// temperature, adds 2 rows and 2 + 2 + 2 * 3 = 10 entries.
extern "C" QRORB_API void KAV_PROPSETNMZ(const qr_int* NSET, const qr_int* PSCOUNT, const char* PSNAME,
                                         const char* PRNAME, const double* TSET, const double* PSET, const qr_int* NC,
                                         const qr_int* IDS, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ) {
  for (Int k = 0; k < *NSET; ++k) {
    const Int n = qrorb::propset::value_count(PSNAME + 16 * k, *NC, IDS);
    Int s = 0;
    for (int w = 0; w < 5; ++w) s += PSCOUNT[5 * k + w];
    const Int rows = n * s;
    *NVAR += rows;
    *NEQN += rows;
    if (s <= 0) continue;
    Int scratch = 0;
    const auto f = qrorb::propset::flags_of(PRNAME + 16 * k, scratch);
    *NNZ += rows;
    // These conditions must stay the same as those in KAV_PROPSETAS, or the count and the entries
    // written would disagree.
    if (f.t && TSET[k] == kNotGiven) *NNZ += rows;
    if (f.p && PSET[k] == kNotGiven) *NNZ += rows;
    if (f.x) *NNZ += rows * *NC;
    if (f.f) *NNZ += rows;
  }
}

// Writes the entries of one evaluation. ROW and VPOS move on by the number of values, so a
// following call continues after this one; an inactive call leaves both alone.
extern "C" QRORB_API void KAV_PROPSETAS(const qr_int* /*UNUSED1*/, const qr_int* NC, const qr_int* IDS,
                                        const qr_int* TPOS, const qr_int* PPOS, const qr_int* XPOS,
                                        const qr_int* FPOS, const qr_int* ACTIVE, const char* PSNAME,
                                        const char* PRNAME, const double* TSET, const double* PSET, qr_int* VPOS,
                                        qr_int* ROW, qr_int* NNZ, qr_int* JCOL, qr_int* JROW,
                                        const qr_int* /*UNUSED18*/, const qr_int* /*UNUSED19*/, qr_int* PSERR) {
  if (*ACTIVE == 0) return;
  const Int n = qrorb::propset::value_count(PSNAME, *NC, IDS);
  auto f = qrorb::propset::flags_of(PRNAME, *PSERR);
  // A temperature or pressure given by the block is a constant of the row, so its column
  // disappears.
  f.t = f.t && *TSET == kNotGiven;
  f.p = f.p && *PSET == kNotGiven;
  const qr_int zero = 0, truth = -1, one = 1;
  for (Int k = 0; k < n; ++k) {
    ++*ROW;
    const qr_int own = *VPOS + k;
    KAV_NEXT_NZ(&zero, &truth, &one, &zero, ROW, NNZ, JROW, JCOL, &own);
    if (f.t) KAV_NEXT_NZ(&zero, &zero, &one, &zero, ROW, NNZ, JROW, JCOL, TPOS);
    if (f.p) KAV_NEXT_NZ(&zero, &zero, &one, &zero, ROW, NNZ, JROW, JCOL, PPOS);
    if (f.x)
      for (Int j = 0; j < *NC; ++j) {
        const qr_int col = *XPOS + j;
        KAV_NEXT_NZ(&zero, &zero, &one, &truth, ROW, NNZ, JROW, JCOL, &col);
      }
    if (f.f) KAV_NEXT_NZ(&zero, &zero, &one, &zero, ROW, NNZ, JROW, JCOL, FPOS);
  }
  *VPOS += n;
}
