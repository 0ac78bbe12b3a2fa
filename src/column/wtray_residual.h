// The residual rows of the free-water draw tray, written once on the scalar type: the mixing,
// pressure, energy and component rows of everything entering the tray, the two rows that tie the
// flash products to the leaving streams, then the embedded three-phase flash block.
#pragma once

#include "column/column_calls.h"
#include "column/records.h"
#include "qrorb/option_words.h"

namespace qrorb::column {

template <class T>
struct WTrayIn {
  Int ntray = 0, n = 0, nc = 0, phase = 0, iw = 0;
  Int* k1 = nullptr;  // in/out through the flash block
  Int* k2 = nullptr;
  const Int* gen_opt = nullptr;
  const T* ptop = nullptr;
  const T* dp = nullptr;
  Int feed_tray = 0, feed_fc = 0, feed_nv = 0;
  const T* feed = nullptr;
  Int vdraw_tray = 0, ldraw_tray = 0;
  const T* vd = nullptr;
  const T* ld = nullptr;
  const T *vin = nullptr, *yin = nullptr, *lin = nullptr, *xin = nullptr;
  // Mixture block: M, T, P, H, z, VF, LF.
  const T *m = nullptr, *t = nullptr, *p = nullptr, *h = nullptr, *z = nullptr, *vf = nullptr, *lf = nullptr;
  const T* vapf = nullptr;
  const T *v = nullptr, *tv = nullptr, *pv = nullptr, *hv = nullptr, *y = nullptr, *vsum = nullptr, *vfugc = nullptr;
  const T *l = nullptr, *tl = nullptr, *pl = nullptr, *hl = nullptr, *x = nullptr, *lsum = nullptr, *lfugc = nullptr;
  const T* water = nullptr;  // water block, 8 words
  Int cooler_tray = 0, heater_tray = 0;
  const T* qc = nullptr;
  const T* qh = nullptr;
  const T *hve = nullptr, *hle = nullptr, *hwe = nullptr;
  const T* phi2 = nullptr;
  const T* phi1 = nullptr;
  const T* kw = nullptr;
  bool water_in_liq = false;
  double s = 1.0;
  bool enth_ref = false, reflux_flag = false;
  Int msg_unit = 0;
  Int* ierr = nullptr;
};

// Copies of the flash block's pressures, converted to "PSIA" when the column has water.
template <class T>
struct WTrayPressures {
  T p = 0.0, pv = 0.0, pl = 0.0, pw = 0.0, pvap = 0.0, feff = 0.0, spare = 0.0;
};

template <class T, class Sink>
void wtray_residual(WTrayIn<T>& a, Int& irow, Sink& out) {
  const Int nc = a.nc, n = a.n, k1 = *a.k1, k2 = *a.k2, r0 = irow;
  const bool below = n<a.ntray, above = n> 1, feed = a.feed_tray == n;
  auto at = [](const T* p, Int i) -> const T& { return p[i - 1]; };

  const T vt = a.vdraw_tray == n ? T(*a.v + *a.vd) : T(*a.v);
  const T lt = a.ldraw_tray == n ? T(*a.l + *a.ld) : T(*a.l);
  const T vi = below ? T(a.vin[0]) : T(0.0);
  const T hvi = below ? T(a.vin[0] * a.vin[3]) : T(0.0);
  const T li = above ? T(a.lin[0]) : T(0.0);
  const T hlin = (n == 2 && a.enth_ref && a.reflux_flag) ? T(a.lin[nc + 8]) : T(a.lin[3]);
  const T hli = above ? T(li * hlin) : T(0.0);
  const Int cprime = a.feed_fc == a.phase ? a.feed_nv - 2 : a.feed_nv;
  const T fm = feed ? T(a.feed[0]) : T(0.0);
  const T hf = feed ? T(fm * (a.enth_ref ? a.feed[cprime - 1] : a.feed[3])) : T(0.0);
  const T min = vi + li + fm, hin = hvi + hli + hf;

  out.put(r0 + 1, *a.m - min);
  out.put(r0 + 3, n == 1 ? T(*a.p - *a.ptop) : T(*a.p - *a.dp - a.lin[2]));
  {
    T r = a.s * (*a.m * *a.h - hin);
    if (a.cooler_tray == n) r += *a.qc;
    if (a.heater_tray == n) r -= *a.qh;
    out.put(r0 + 4, r);
  }
  for (Int i = 1; i <= nc; ++i) {
    T f = feed ? T(fm * a.feed[i + 4]) : T(0.0);
    if (i <= k2 && below) f += vi * at(a.yin, i);
    if (i >= k1 && above) f += li * at(a.xin, i);
    out.put(r0 + 4 + i, at(a.z, i) * *a.m - f);
  }
  out.put(r0 + nc + 5, *a.vf - vt);
  out.put(r0 + nc + 6, *a.lf - lt);
  irow = r0 + nc + 7;

  // Pressures for the flash block, in "PSIA" when the column has water.
  static WTrayPressures<T> pr;
  pr.p = *a.p, pr.pv = *a.pv, pr.pl = *a.pl, pr.pw = a.water[2], pr.pvap = a.water[6];
  const calls::PsiaUnits u = calls::psia_units();
  if (a.iw >= 1) {
    calls::eucx(u.internal, u.psia, *a.p, pr.p, *a.ierr);
    calls::eucx(u.internal, u.psia, *a.pv, pr.pv, *a.ierr);
    calls::eucx(u.internal, u.psia, *a.pl, pr.pl, *a.ierr);
    calls::eucx(u.internal, u.psia, a.water[2], pr.pw, *a.ierr);
    calls::eucx(u.internal, u.psia, a.water[6], pr.pvap, *a.ierr);
  }

  flash::Block<T> b;
  b.nc = nc;
  b.first_dist = a.k1;
  b.last_dist = a.k2;
  b.water = a.iw;
  b.row_enth = r0 + 2;
  b.row_prop2 = 0;
  b.row = &irow;
  b.water_in_liq = a.water_in_liq;
  b.lookahead = true;
  b.murphree = false;
  b.fw_vle = a.gen_opt[GEN_OPT_FREE_WATER_VLE] == 1;
  b.msg_unit = a.msg_unit;
  b.ierr = a.ierr;
  b.feed_mole = a.m, b.feed_temp = a.t, b.feed_pres = &pr.p, b.feed_enth = a.h, b.feed_mvol = a.h, b.feed_comp = a.z;
  b.vfrac = a.vapf;
  b.vmole = a.vf, b.vtemp = a.tv, b.vpres = &pr.pv, b.venth = a.hv, b.vmvol = a.hv, b.vcomp = a.y;
  b.vsum = a.vsum, b.vfugc = a.vfugc;
  b.lmole = a.lf, b.ltemp = a.tl, b.lpres = &pr.pl, b.lenth = a.hl, b.lmvol = a.hl, b.lcomp = a.x;
  b.lsum = a.lsum, b.lfugc = a.lfugc;
  b.wmole = a.water, b.wtemp = a.water + 1, b.wpres = &pr.pw, b.wenth = a.water + 3, b.wmvol = a.water + 3;
  b.wcomp = a.water + 4, b.wfrac = a.water + 5, b.wvp = &pr.pvap, b.mvapf = a.water + 7;
  b.lmvol_calc = a.hle, b.vmvol_calc = a.hve, b.lenth_calc = a.hle, b.venth_calc = a.hve;
  b.lphi_calc = a.phi1, b.vphi_calc = a.phi2;
  b.wenth_calc = a.hwe, b.wmvol_calc = a.hwe, b.wkval_calc = a.kw, b.feff = &pr.feff;
  flash::rows(b, out);
}

}  // namespace qrorb::column
