// The flash-point slot's sizes (KAV_FLSHPTNMZ), pattern (KAV_FLSHPTAS) and report line
// (KAV_FLSHPTRPT). The count and the pattern take the fugacity entries under the same
// distributing range (words 13 and 14 = 1 .. n of a copy of THERMO_OPT), so the pattern emits
// exactly the entries the count adds.
#include <algorithm>

#include "models/common/slot_common.h"
#include "qrorb/flash_point.h"
#include "qrorb/units.h"

using namespace qrorb;
using slots::Int;

namespace {

// Sets the range on a copy, so the caller's THERMO_OPT keeps its own words.
slots::OptionCopy fugacity_range(const Int* thermo_opt, Int n) {
  slots::OptionCopy opt(thermo_opt);
  opt.set(THERMO_OPT_DIST_FIRST, 1).set(THERMO_OPT_DIST_LAST, n);
  return opt;
}

}  // namespace

extern "C" {

// Adds to the three totals instead of setting them, so the caller must initialise them. One
// component with flag 1 adds 7 variables, 6 equations and 5 + 1 + 4 = 10 entries before the
// fugacity rows are counted.
QRORB_API void KAV_FLSHPTNMZ(const qr_int* GEN_OPT, const qr_int* THERMO_OPT, const qr_int* NCOMP, const qr_int* CIDS,
                             const qr_int*, const qr_int* FPFLAG, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ) {
  const Int n = std::max<Int>(*NCOMP, 0);
  *NVAR += 4 * n + 3;
  *NEQN += 4 * n + 2;
  *NNZ += 5 * n + 1;
  // Entries of a component's Q row by flag: Q, VPHI, LPHI and D for 1, Q and D for any other
  // nonzero flag, Q alone for 0. The last loop of KAV_FLSHPTAS must put the same ones.
  for (Int i = 0; i < n; ++i) *NNZ += FPFLAG[i] == 1 ? 4 : FPFLAG[i] != 0 ? 2 : 1;
  const slots::OptionCopy opt = fugacity_range(THERMO_OPT, n);
  const Int phase = 0;
  Int fug = 0;
  KAV_FUGNZ(&GEN_OPT[GEN_OPT_SPARSITY], &n, CIDS, opt.data(), &phase, &fug);
  *NNZ += fug;
}

QRORB_API void KAV_FLSHPTAS(const qr_int*, const qr_int* NCOMP, const qr_int* CIDS, const qr_int* THERMO_OPT,
                            const qr_int* XPOS, const qr_int* FPFLAG, qr_int* POS, const qr_int* GEN_OPT, qr_int* ROW,
                            qr_int* NNZ, qr_int* ICOL, qr_int* IROW) {
  const Int n = std::max<Int>(*NCOMP, 0), b = *POS, xpos = *XPOS;
  Int& row = *ROW;
  auto put = [&](Int col) { slots::entry(row, col, *NNZ, IROW, ICOL); };
  // Y, VPHI, LPHI and Q follow D, T and P in blocks of n. With b = 3 and n = 2, Q(1) sits at 3 + 6
  // + 2 + 1 = 12 and the slot ends at 13, so POS leaves as 14.
  auto q = [&](Int i) { return b + 3 * n + 2 + i; };
  ++row;
  for (Int i = 1; i <= n; ++i) put(xpos + i - 1), put(q(i));
  ++row;
  put(b + 2);
  for (Int i = 1; i <= n; ++i) {
    ++row;
    put(xpos + i - 1), put(b + 2 + i), put(q(i));
  }
  const slots::OptionCopy opt = fugacity_range(THERMO_OPT, n);
  const Int vapour = 1, liquid = -1, t = b + 1, p = b + 2, y = b + 3, vphi = b + n + 3, lphi = b + 2 * n + 3;
  // The row counter goes in by address and the Q rows below continue from it. Vapour comes before
  // liquid because the residuals write the VPHI rows first.
  KAV_FUGAS(&GEN_OPT[GEN_OPT_SPARSITY], &n, CIDS, opt.data(), &vapour, &t, &p, &y, &vphi, &row, NNZ, IROW, ICOL);
  KAV_FUGAS(&GEN_OPT[GEN_OPT_SPARSITY], &n, CIDS, opt.data(), &liquid, &t, &p, &xpos, &lphi, &row, NNZ, IROW, ICOL);
  for (Int i = 1; i <= n; ++i) {
    ++row;
    put(q(i));
    if (FPFLAG[i - 1] == 1) put(vphi + i - 1), put(lphi + i - 1);
    if (FPFLAG[i - 1] != 0) put(b);
  }
  *POS = b + 4 * n + 3;
}

QRORB_API void KAV_FLSHPTRPT(const double* VALUE, const qr_int* FPMETH, const char* RPTFMT, const qr_int* LUN,
                             qr_int* IERR, qr_len RPTFMT_len) {
  if (slots::report_suppressed(RPTFMT, RPTFMT_len)) return;
  char name[16];
  Int unit = 0;
  KAV_EUCDEF("F", name, &unit, IERR, 1, sizeof name);
  // Nothing is converted here: VALUE must already be in the unit whose name was just looked up.
  slots::result_line(*LUN, *FPMETH == 1 ? "Pen-Mar Flash Point" : "TAG Cup Flash Point", {name, sizeof name}, *VALUE);
}

}  // extern "C"
