// The residual rows of an embedded flash block, written once for the base routine and its
// derivative twin. Sink: put(row, value) stores one row (with its derivatives on the
// forward-mode type).
#pragma once

#include "flash/flash_state.h"

namespace qrorb::flash {

template <class T, class Sink>
void residuals(const Block<T>& b, Sink& out) {
  Range r{};
  if (!prepare(b, r)) return;
  const PhaseState s = decide(b, r);
  const Int nc = b.nc, first = r.first, last = r.last, w = b.water;
  const bool fw = b.free_water(), p2 = b.prop2();
  auto at = [](const T* v, Int i) -> const T& { return v[i - 1]; };

  // Effective fractions: each takes its value (and derivatives) from the variable the state names.
  T ve = 0.0;
  switch (s.ve) {
    case PhaseState::Vapour::kVfrac: ve = *b.vfrac; break;
    case PhaseState::Vapour::kMvapf: ve = *b.mvapf; break;
    case PhaseState::Vapour::kZero: ve = 0.0; break;
    case PhaseState::Vapour::kOne: ve = 1.0; break;
  }
  T we = 0.0;
  if (fw && s.we_is_wfrac) we = *b.wfrac;
  const T le = (1.0 - we) - ve;

  // Caller-owned balances (a row number below 1 names no row of the vector).
  if (b.row_enth >= 1) {
    if (fw)
      out.put(b.row_enth, *b.feed_enth - we * *b.wenth - ve * *b.venth - le * *b.lenth);
    else
      out.put(b.row_enth, *b.feed_enth - ve * *b.venth - le * *b.lenth);
  }
  if (p2) {
    if (fw)
      out.put(b.row_prop2, *b.feed_mvol - we * *b.wmvol - ve * *b.vmvol - le * *b.lmvol);
    else
      out.put(b.row_prop2, *b.feed_mvol - ve * *b.vmvol - le * *b.lmvol);
  }

  Int row = *b.row;
  auto put = [&](const T& v) { out.put(row++, v); };
  const T* z = b.feed_comp;
  const T* y = b.vcomp;
  const T* x = b.lcomp;

  // Vapour phase.
  put(*b.vmole - ve * *b.feed_mole);
  put(*b.vtemp - *b.feed_temp);
  put(*b.vpres - *b.feed_pres);
  put(*b.venth - *b.venth_calc);
  if (p2) put(*b.vmvol - *b.vmvol_calc);
  for (Int i = 1; i <= first - 1; ++i) put(at(x, i));
  for (Int i = first; i <= last; ++i) {
    if (fw && i == w && !b.water_in_liq)
      put(at(x, w));
    else if (b.murphree)
      put((at(y, i) - at(x, i)) * at(b.vfugc, i) - (at(b.lfugc, i) - at(b.vfugc, i)) * at(x, i) * *b.feff);
    else
      put(at(y, i) * at(b.vfugc, i) - at(x, i) * at(b.lfugc, i));
  }
  for (Int i = last + 1; i <= nc; ++i) put(at(y, i));
  {
    T sum = 0.0;
    for (Int i = 1; i <= last; ++i) sum += at(y, i);
    T v = *b.vsum - sum;
    if (s.vapour_absent) v += *b.vfrac;
    put(v);
  }
  for (Int i = 1; i <= first - 1; ++i) put(1.0 - at(b.vfugc, i));
  for (Int i = first; i <= last; ++i) put(at(b.vfugc, i) - at(b.vphi_calc, i));
  for (Int i = last + 1; i <= nc; ++i) put(1.0 - at(b.vfugc, i));

  // Liquid phase and the balances.
  if (fw)
    put(*b.feed_mole - *b.lmole - *b.wmole - *b.vmole);
  else
    put(*b.feed_mole - *b.lmole - *b.vmole);
  put(*b.ltemp - *b.feed_temp);
  put(*b.lpres - *b.feed_pres);
  put(*b.lenth - *b.lenth_calc);
  if (p2) put(*b.lmvol - *b.lmvol_calc);
  for (Int i = 1; i <= first - 1; ++i) {
    if (ad::value(ve) == 0.0)
      put(at(z, i) + at(y, i));
    else
      put(at(z, i) - ve * at(y, i));
  }
  for (Int i = first; i <= last; ++i) {
    if (fw && i == w)
      put(at(z, w) - we - ve * at(y, w) - le * at(x, w));
    else
      put(at(z, i) - ve * at(y, i) - le * at(x, i));
  }
  for (Int i = last + 1; i <= nc; ++i) {
    if (ad::value(le) == 0.0)
      put(at(z, i) - at(x, i));
    else
      put(at(z, i) - le * at(x, i));
  }
  {
    T sum = 0.0;
    for (Int i = first; i <= nc; ++i) sum += at(x, i);
    T v = *b.lsum - sum;
    if (s.liquid_absent) v += ve - *b.vfrac;
    put(v);
  }
  for (Int i = 1; i <= first - 1; ++i) put(10.0 - at(b.lfugc, i));
  for (Int i = first; i <= last; ++i) put(at(b.lfugc, i) - at(b.lphi_calc, i));
  for (Int i = last + 1; i <= nc; ++i) put(at(b.lfugc, i));
  put(*b.lsum - *b.vsum);

  if (fw) {
    const T& pf = *b.feed_pres;
    put(*b.wmole - we * *b.feed_mole);
    put(*b.wtemp - *b.feed_temp);
    put(*b.wpres - pf);
    put(*b.wenth - *b.wenth_calc);
    if (p2) put(*b.wmvol - *b.wmvol_calc);
    put(*b.wcomp - 1.0);
    const T first_term = b.fw_vle ? at(y, w) * at(b.vfugc, w) * pf : at(y, w) * pf;
    if (s.wx > 0.0)
      put(first_term - *b.wvp);
    else
      put(first_term - (1.0 + *b.wfrac) * *b.wvp);
    put(*b.wvp - *b.wkval_calc * pf);
    if (b.fw_vle)
      put((pf * at(b.vfugc, w) - *b.wvp) * *b.mvapf - (1.0 - at(z, w)) * at(b.vfugc, w) * pf);
    else
      put((pf - *b.wvp) * *b.mvapf - (1.0 - at(z, w)) * pf);
  }
  *b.row = row - 1;
}

}  // namespace qrorb::flash
