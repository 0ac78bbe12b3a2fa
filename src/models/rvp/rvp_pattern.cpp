// The Reid-vapour-pressure slot's sizes (KAV_RVPNMZ), pattern (KAV_RVPAS) and report line
// (KAV_RVPRPT). Count and pattern give the flash block the same temporary ranges (words 11 to 14
// of a copy of THERMO_OPT), so the count equals the entries the pattern emits.
#include <algorithm>
#include <vector>

#include "models/common/slot_common.h"
#include "models/rvp/rvp_layout.h"
#include "qrorb/flash.h"
#include "qrorb/rvp.h"
#include "qrorb/units.h"

using namespace qrorb;
using rvp::Int;

namespace {

// The disjoint chamber list (air, then the stream) reads no AIRMAP.
bool disjoint(Int n, Int nair, Int ncomp) { return n == nair + ncomp; }

}  // namespace

extern "C" {

QRORB_API void KAV_RVPNMZ(const qr_int* GEN_OPT, const qr_int* THERMO_OPT, const qr_int* NFW, const qr_int* NCOMP,
                          const qr_int* CIDS, const qr_int* NRVP, const qr_int* AIRMAP, const qr_int* NAIR,
                          qr_int* NVAR, qr_int* NEQN, qr_int* NNZ) {
  const Int n = std::max<Int>(*NRVP, 0), c = std::clamp<Int>(*NCOMP, 0, n);
  *NVAR += rvp::own_rows(n);
  *NEQN += rvp::own_rows(n);
  *NNZ += 15 + c + 3 * n;
  if (!disjoint(n, *NAIR, c))
    for (Int k = n - c; k < n; ++k) *NNZ += AIRMAP[k] != 0 ? 1 : 0;
  // The flash block counts fugacity entries by each chamber component's kind: the stream's own
  // components from its list, the air components the chamber adds as conventional ones (an
  // identifier of no loaded component counts as conventional).
  std::vector<Int> kinds(static_cast<std::size_t>(n), 0);
  std::copy_n(CIDS, c, kinds.begin() + (n - c));
  const slots::OptionCopy opt = rvp::chamber_options(THERMO_OPT, n);
  const Int phase = 0, murphree = 0, on = 1;
  KAV_FLASHNMZ(&GEN_OPT[GEN_OPT_SPARSITY], opt.data(), &phase, NFW, &murphree, &GEN_OPT[GEN_OPT_FREE_WATER_VLE], &n,
               kinds.data(), &on, &on, NVAR, NEQN, NNZ);
}

QRORB_API void KAV_RVPAS(const qr_int*, const qr_int* NCOMP, const qr_int* CIDSR, const qr_int* THERMO_OPT,
                         qr_int* NFW, const qr_int* XPOS, const qr_int* NRVP, const qr_int* AIRMAP,
                         const qr_int* NAIR, qr_int* POS, const qr_int* GEN_OPT, qr_int* ROW, qr_int* NNZ,
                         qr_int* ICOL, qr_int* IROW) {
  const Int b = *POS, n = std::max<Int>(*NRVP, 0), c = std::clamp<Int>(*NCOMP, 0, n), xpos = *XPOS;
  Int& row = *ROW;
  auto put = [&](Int col) { slots::entry(row, col, *NNZ, IROW, ICOL); };
  auto next_row = [&](std::initializer_list<Int> cols) {
    ++row;
    for (Int col : cols) put(col);
  };
  ++row;
  put(b);
  for (Int j = 0; j < c; ++j) put(xpos + j);
  next_row({b + 1, b});
  next_row({b + 3, b});
  next_row({b + 2, b + 1});
  next_row({b + 2, b + 5});
  next_row({b + 6});
  next_row({b + 5, b + 9, b + 3});
  next_row({b + 4, b + 7});
  const Int m = rvp::air_only(n, c);
  auto z = [&](Int k) { return b + 9 + k; };
  for (Int k = 1; k <= m; ++k) next_row({z(k), b + 5, b + 2});
  for (Int j = 1; j <= c; ++j) {
    next_row({z(m + j), b + 5, xpos + j - 1});
    if (!disjoint(n, *NAIR, c) && AIRMAP[m + j - 1] != 0) put(b + 2);
  }

  const Int row_enth = row + 1, row_vol = row + 2;
  row += 2;
  const bool water = *NFW > 0;
  const models::FlashSlots s = rvp::flash_slots(b, n, water);
  const slots::OptionCopy opt = rvp::chamber_options(THERMO_OPT, n);
  const Int phase = 0, murphree = 0, w = rvp::chamber_water(n, c, *NFW);
  const Int feed_comp = z(1), feed_mole = b + rvp::kTotalMoles, feed_temp = b + rvp::kTemperature,
            feed_pres = b + rvp::kPressure, feed_enth = b + rvp::kEnthalpy, feed_mvol = b + rvp::kMolarVolume;
  const flash::BlockAt& a = s.at;
  KAV_FLASHAS(&n, CIDSR, opt.data(), &phase, &w, &murphree, &GEN_OPT[GEN_OPT_FREE_WATER_VLE],
              &GEN_OPT[GEN_OPT_SPARSITY], &row_enth, &row_vol, &row, NNZ, ICOL, IROW, &feed_mole, &feed_temp,
              &feed_pres, &feed_enth, &feed_mvol, &feed_comp, &a.vfrac, &a.feff, &a.v.mole, &a.v.temp, &s.vpres,
              &a.v.enth, &a.v.mvol, &a.v.comp, &a.v.sum, &a.v.fugc, &a.l.mole, &a.l.temp, &s.lpres, &a.l.enth,
              &a.l.mvol, &a.l.comp, &a.l.sum, &a.l.fugc, &a.wmole, &a.wtemp, &s.wpres, &a.wenth, &a.wmvol, &a.wcomp,
              &a.wfrac, &s.wvp, &a.mvapf);
  *POS = s.end;
}

QRORB_API void KAV_RVPRPT(const double* VALUE, const qr_int* UNIT, const char* RPTFMT, const qr_int* LUN,
                          qr_int* IERR, qr_len RPTFMT_len) {
  if (slots::report_suppressed(RPTFMT, RPTFMT_len)) return;
  char name[16];
  KAV_EUCUNIT(UNIT, name, IERR, sizeof name);
  slots::result_line(*LUN, "Reid Vapor Pressure", {name, sizeof name}, *VALUE);
}

}  // extern "C"
