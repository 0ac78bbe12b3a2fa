// The distillation-assay slot's sizes (KAV_ASSAYNMZ) and pattern (KAV_ASSAYAS): every row
// depends on its own variables and on each component that takes part in the curves.
#include "models/assay/assay_slot_layout.h"
#include "models/common/slot_common.h"
#include "qrorb/assay_slot.h"

using namespace qrorb;
using slots::Int;

namespace {

// Components that take part: all of them, less a left-out one within the list.
Int taking_part(Int n, Int left_out) { return left_out >= 1 && left_out <= n ? n - 1 : n; }

}  // namespace

extern "C" {

QRORB_API void KAV_ASSAYNMZ(const qr_int* NCOMP, const qr_int* LEFT_OUT, const qr_int* TBP_ON, const qr_int* TBP_N,
                            const qr_int* D2887_ON, const qr_int* D2887_N, const qr_int* D86_ON, const qr_int* D86_N,
                            const qr_int* D1160_ON, const qr_int* D1160_N, const qr_int* VOL_ON, qr_int* NVAR,
                            qr_int* NEQN, qr_int* NNZ) {
  const auto s = assay::slot_layout(*TBP_ON, *TBP_N, *D2887_ON, *D2887_N, *D86_ON, *D86_N, *D1160_ON, *D1160_N,
                                    *VOL_ON);
  // t: the entries of a cut row, its own variable and the components taking part.
  const Int v = s.cut_total(), f = s.volatility ? 1 : 0, t = taking_part(std::max<Int>(*NCOMP, 0), *LEFT_OUT) + 1;
  *NVAR += v + 2 * f;
  *NEQN += v + f;
  *NNZ += v * t + f * (t + 1);
}

QRORB_API void KAV_ASSAYAS(const qr_int*, const qr_int* NCOMP, const qr_int* LEFT_OUT, const qr_int* TBP_ON,
                           const qr_int* TBP_N, const qr_int* D2887_ON, const qr_int* D2887_N, const qr_int* D86_ON,
                           const qr_int* D86_N, const qr_int* D1160_ON, const qr_int* D1160_N, const qr_int* VOL_ON,
                           const qr_int* P0, const qr_int* C0, qr_int* ROW, qr_int* NNZ, qr_int* ICOL, qr_int* IROW) {
  const auto s = assay::slot_layout(*TBP_ON, *TBP_N, *D2887_ON, *D2887_N, *D86_ON, *D86_N, *D1160_ON, *D1160_N,
                                    *VOL_ON);
  const Int n = std::max<Int>(*NCOMP, 0);
  auto put = [&](Int col) { slots::entry(*ROW, col, *NNZ, IROW, ICOL); };
  auto composition = [&] {
    for (Int j = 1; j <= n; ++j)
      if (j != *LEFT_OUT) put(*C0 + j - 1);
  };
  Int pos = *P0;
  for (Int cut = 0; cut < s.cut_total(); ++cut) {
    ++*ROW;
    put(pos++);
    composition();
  }
  if (s.volatility) {
    ++*ROW;
    put(pos), put(pos + 1);
    composition();
  }
}

}  // extern "C"
