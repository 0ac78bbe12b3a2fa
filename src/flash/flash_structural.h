// The structural form of the flash residuals: the same rows in the same order, each a plain sum
// of the variables and property values its real row depends on (one product, in the water
// vapour-pressure row), so that the derivative of a row shows its structure without cancellation.
#pragma once

#include "flash/flash_block.h"

namespace qrorb::flash {

template <class T, class Sink>
void structural(const Block<T>& b, Sink& out) {
  Range r{};
  if (!prepare(b, r)) return;
  const Int nc = b.nc, first = r.first, last = r.last, w = b.water;
  const bool fw = b.free_water(), p2 = b.prop2();
  auto at = [](const T* v, Int i) -> const T& { return v[i - 1]; };
  const T a = (fw && b.lookahead) ? *b.vfrac + *b.mvapf : *b.vfrac;
  const T& z0 = *b.feed_mole;

  if (b.row_enth >= 1) {
    if (fw)
      out.put(b.row_enth, *b.wfrac + *b.wenth + a + *b.feed_enth + *b.venth + *b.lenth);
    else
      out.put(b.row_enth, a + *b.venth + *b.lenth + *b.feed_enth);
  }
  if (p2) {
    if (fw)
      out.put(b.row_prop2, *b.wfrac + *b.feed_mvol + *b.vmvol + *b.lmvol + *b.wmvol + a);
    else
      out.put(b.row_prop2, *b.feed_mvol + *b.vmvol + *b.lmvol + a);
  }

  Int row = *b.row;
  auto put = [&](const T& v) { out.put(row++, v); };
  const T* z = b.feed_comp;
  const T* y = b.vcomp;
  const T* x = b.lcomp;

  put(a + *b.vmole + z0);
  put(*b.vtemp + *b.feed_temp);
  put(*b.vpres + *b.feed_pres);
  put(*b.venth + *b.venth_calc);
  if (p2) put(*b.vmvol + *b.vmvol_calc);
  for (Int i = 1; i <= first - 1; ++i) put(at(x, i));
  for (Int i = first; i <= last; ++i) {
    if (fw && i == w && !b.water_in_liq)
      put(at(x, w));
    else if (b.murphree)
      put(at(b.lfugc, i) + at(y, i) + at(b.vfugc, i) + at(x, i) + *b.feff);
    else
      put(at(b.lfugc, i) + at(y, i) + at(b.vfugc, i) + at(x, i));
  }
  for (Int i = last + 1; i <= nc; ++i) put(at(y, i));
  {
    T v = *b.vfrac + *b.vsum;
    for (Int i = 1; i <= last; ++i) v += at(y, i);
    put(v);
  }
  for (Int i = 1; i <= first - 1; ++i) put(at(b.vfugc, i));
  for (Int i = first; i <= last; ++i) put(at(b.vfugc, i) + at(b.vphi_calc, i));
  for (Int i = last + 1; i <= nc; ++i) put(at(b.vfugc, i));

  if (fw)
    put(*b.lmole + *b.wmole + *b.vmole + z0);
  else
    put(*b.vmole + *b.lmole + z0);
  put(*b.ltemp + *b.feed_temp);
  put(*b.lpres + *b.feed_pres);
  put(*b.lenth + *b.lenth_calc);
  if (p2) put(*b.lmvol + *b.lmvol_calc);
  const T bb = fw ? 1.0 + a + *b.wfrac : 1.0 + a;
  for (Int i = 1; i <= first - 1; ++i) put(a + at(z, i) + at(y, i));
  for (Int i = first; i <= last; ++i) {
    T v = a + bb + at(z, i) + at(y, i) + at(x, i);
    if (fw && i == w) v += *b.wfrac;
    put(v);
  }
  for (Int i = last + 1; i <= nc; ++i) put(bb + at(z, i) + at(x, i));
  {
    T v = *b.vfrac + a + *b.lsum;
    for (Int i = first; i <= nc; ++i) v += at(x, i);
    put(v);
  }
  for (Int i = 1; i <= first - 1; ++i) put(at(b.lfugc, i));
  for (Int i = first; i <= last; ++i) put(at(b.lfugc, i) + at(b.lphi_calc, i));
  for (Int i = last + 1; i <= nc; ++i) put(at(b.lfugc, i));
  put(*b.vsum + *b.lsum);

  if (fw) {
    const T& pf = *b.feed_pres;
    put(*b.wfrac + *b.wmole + z0);
    put(*b.wtemp + *b.feed_temp);
    put(*b.wpres + pf);
    put(*b.wenth + *b.wenth_calc);
    if (p2) put(*b.wmvol + *b.wmvol_calc);
    put(*b.wcomp + 1.0);
    {
      T v = *b.wfrac + at(y, w) + pf + *b.wvp;
      if (b.fw_vle) v += at(b.vfugc, w);
      put(v);
    }
    put(*b.wkval_calc * pf + *b.wvp);
    {
      T v = 1.0 + *b.mvapf + at(z, w) + pf + pf + *b.wvp;
      if (b.fw_vle) v += at(b.vfugc, w);
      put(v);
    }
  }
  *b.row = row - 1;
}

}  // namespace qrorb::flash
