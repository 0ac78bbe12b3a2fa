// The residual rows of one equilibrium tray, written once on the scalar type: `double` for
// KAV_TRAY, the forward-mode type for its derivative twin. Sink: put(row, value) stores one row.
#pragma once

#include <cstdint>

#include "column/records.h"

namespace qrorb::column {

// One tray's call: the passive words by value, every active quantity through a pointer into the
// column's variables (or a saved property value). Vectors hold NC entries unless named otherwise.
template <class T>
struct TrayIn {
  Int ntray = 0, n = 0, nc = 0, k1 = 1, k2 = 0, phase = 0;
  Int astate = 0;  // list-A state: 0, 1 or 2 (2 written back as 1)
  Int estate = 0;  // above 0 vapour bypass (list B), below 0 liquid bypass (list C)
  const T* ptop = nullptr;
  const T* dp = nullptr;
  Int feed_tray = 0, feed_fc = 0, feed_nv = 0;
  const T* feed = nullptr;  // feed block at IXFEED
  const T* fvap = nullptr;  // feed flash's vapour block (the feed block when not flashed)
  const T* fliq = nullptr;  // feed flash's liquid block
  Int vdraw_tray = 0, ldraw_tray = 0;
  const T* vd = nullptr;
  const T* ld = nullptr;
  const T* vin = nullptr;  // vapour block of tray n+1
  const T* yin = nullptr;
  const T* lin = nullptr;  // liquid block of tray n-1 (the reflux block below a condenser)
  const T* xin = nullptr;
  const T* reflux = nullptr;  // reflux block from its molar flow
  const T *vapf = nullptr, *veq = nullptr, *hveq = nullptr, *ye = nullptr;
  const T *v = nullptr, *tv = nullptr, *pv = nullptr, *hv = nullptr, *y = nullptr, *vsum = nullptr, *vfugc = nullptr;
  const T *leq = nullptr, *hleq = nullptr, *xe = nullptr;
  const T *l = nullptr, *tl = nullptr, *pl = nullptr, *hl = nullptr, *x = nullptr, *lsum = nullptr, *lfugc = nullptr;
  Int cooler_tray = 0, heater_tray = 0;
  const T* qc = nullptr;
  const T* qh = nullptr;
  const T *ea = nullptr, *eb = nullptr, *ec = nullptr, *dtvl = nullptr;
  const T* yr = nullptr;  // list-A reference composition
  const T *hve = nullptr, *hle = nullptr, *hvo = nullptr, *hlo = nullptr;
  const T* phiv = nullptr;
  const T* phil = nullptr;
  double s = 1.0;  // enthalpy factor, no derivative
  bool enth_ref = false, reflux_flag = false;
};

// Appends the tray's rows after `irow` and leaves it at the last row written.
template <class T, class Sink>
void tray_residual(TrayIn<T>& a, Int& irow, Sink& out) {
  const Int nc = a.nc, k1 = a.k1, k2 = a.k2, n = a.n;
  const bool below = n<a.ntray, above = n> 1;
  const bool bypass_v = a.estate > 0, bypass_l = a.estate < 0, bypass = bypass_v || bypass_l;
  const bool feed = a.feed_tray == n;
  auto put = [&](const T& value) { out.put(++irow, value); };
  auto at = [](const T* p, Int i) -> const T& { return p[i - 1]; };

  // Draw-inclusive flows, efficiency factors and equilibrium flows.
  const T vt = a.vdraw_tray == n ? T(*a.v + *a.vd) : T(*a.v);
  const T lt = a.ldraw_tray == n ? T(*a.l + *a.ld) : T(*a.l);
  const T ev = bypass_v ? T(*a.eb) : T(1.0);
  const T el = bypass_l ? T(*a.ec) : T(1.0);
  const T ve = bypass_v ? T(*a.veq) : vt;
  const T le = bypass_l ? T(*a.leq) : lt;

  // Inflows from the neighbouring trays.
  const T vin = below ? T(a.vin[0]) : T(0.0);
  const T lin = above ? T(a.lin[0]) : T(0.0);
  const T hlin = (n == 2 && a.enth_ref && a.reflux_flag) ? T(a.lin[nc + 8]) : T(a.lin[3]);
  T vi = vin, hvi = below ? T(vin * a.vin[3]) : T(0.0);
  T li = lin, hli = above ? T(lin * hlin) : T(0.0);

  // The feed: its flow, its enthalpy word and those of its flashed phases.
  const Int cprime = a.feed_fc == a.phase ? a.feed_nv - 2 : a.feed_nv;
  const T fm = feed ? T(a.feed[0]) : T(0.0);
  const T hf = feed ? T(fm * (a.enth_ref ? a.feed[cprime - 1] : a.feed[3])) : T(0.0);
  const T fv = a.fvap[0], fl = a.fliq[0];
  const T htot = hvi + hli + hf;

  T f = 0.0, hs = 0.0, vout = 0.0, lout = 0.0;
  if (!bypass) {
    f = vi + li + fm;
    hs = hvi + hli + hf;
  } else {
    if (feed) {
      if (a.feed_fc == a.phase) {
        if (bypass_v) {
          const T hfv = a.enth_ref ? T(a.feed[cprime]) : T(a.fvap[3]);
          vi += fv;
          li += fm - fv;
          hvi += fv * hfv;
          hli += hf - fv * hfv;
        } else {
          const T hfl = a.enth_ref ? T(a.feed[cprime + 1]) : T(a.fliq[3]);
          li += fl;
          vi += fm - fl;
          hli += fl * hfl;
          hvi += hf - fl * hfl;
        }
      } else if (a.feed_fc == 1) {
        vi += fm;
        hvi += hf;
      } else if (a.feed_fc == -1) {
        li += fm;
        hli += hf;
      }
    }
    if (bypass_v) {
      vout = ve + (1.0 - ev) * vi;
      f = ev * vi + li;
      hs = ev * hvi + hli;
    } else {
      lout = le + (1.0 - el) * li;
      f = vi + el * li;
      hs = hvi + el * hli;
    }
  }
  const T& vapf = *a.vapf;
  const T duties = T(a.cooler_tray == n ? T(*a.qc) : T(0.0)) - T(a.heater_tray == n ? T(*a.qh) : T(0.0));

  // Feed term of component i's inflow to the equilibrium stage.
  auto feed_term = [&](Int i) -> T {
    if (!feed) return 0.0;
    const T zi = fm * a.feed[i + 4];
    if (!bypass) return zi;
    if (a.feed_fc == a.phase) {
      if (bypass_v) {
        if (i < k1) return ev * fv * a.fvap[i + 4];
        if (i <= k2) return zi - (1.0 - ev) * fv * a.fvap[i + 4];
        return fl * a.fliq[i + 4];
      }
      if (i < k1) return fv * a.fvap[i + 4];
      if (i <= k2) return zi - (1.0 - el) * fl * a.fliq[i + 4];
      return el * fl * a.fliq[i + 4];
    }
    if (a.feed_fc == 1) return ev * zi;
    if (a.feed_fc == -1) return el * zi;
    return 0.0;
  };
  // The products of the efficiency factors with the inflows are the same for every component:
  // formed once.
  const T ev_vin = ev * vin, el_lin = el * lin;
  auto inflow = [&](Int i) -> T {
    T t = feed_term(i);
    const bool vterm = i <= k2 && below, lterm = i >= k1 && above;
    if (vterm) t += ev_vin * at(a.yin, i);
    if (lterm) t += el_lin * at(a.xin, i);
    return t;
  };

  // 1 phase split
  put(ve - vapf * f);
  // 2 leaving vapour with its bypass
  if (bypass_v) put(vout - vt);
  // 3 energy balance of the equilibrium stage
  {
    T hlx = *a.hleq;
    if (n == 1 && a.cooler_tray == 1) hlx = a.enth_ref ? a.reflux[nc + 8] : a.reflux[3];
    T r = a.s * ((vapf * *a.hveq + (1.0 - vapf) * hlx) * f - hs);
    if (!bypass) r += duties;
    put(r);
  }
  // 4 pressure
  put(n == 1 ? T(*a.pv - *a.ptop) : T(*a.pv - *a.dp - a.lin[2]));
  // 5, 6 vapour enthalpies
  put(*a.hveq - *a.hve);
  if (bypass_v) put(*a.hv - *a.hvo);
  // 7 to 9 equilibrium
  for (Int i = 1; i < k1 && i <= nc; ++i) put(at(a.xe, i));
  for (Int i = k1; i <= k2; ++i) {
    const T& yi = at(a.ye, i);
    const T& xi = at(a.xe, i);
    const T& pv = at(a.vfugc, i);
    const T& pl = at(a.lfugc, i);
    if (a.astate == 0) {
      put(yi * pv - xi * pl);
    } else {
      const T& r = a.astate == 1 ? at(a.yr, i) : at(a.yr, i - k1 + 1);
      put(*a.ea * (xi * pl - pv * r) - pv * (yi - r));
    }
  }
  for (Int i = k2 + 1; i <= nc; ++i) put(at(a.ye, i));
  // 10 vapour sum
  {
    T sum = 0.0;
    for (Int i = 1; i <= k2; ++i) sum += at(a.ye, i);
    put(*a.vsum - sum);
  }
  // 11 vapour fugacity coefficients
  for (Int i = 1; i <= nc; ++i) put(i >= k1 && i <= k2 ? T(at(a.vfugc, i) - at(a.phiv, i)) : T(1.0 - at(a.vfugc, i)));
  // 12 leaving vapour composition with its bypass
  if (bypass_v) {
    for (Int i = 1; i <= nc; ++i) {
      if (i > k2) {
        put(at(a.y, i));
        continue;
      }
      T vin_i = below ? T(vin * at(a.yin, i)) : T(0.0);
      if (feed && a.feed_fc != -1) vin_i += fv * a.fvap[i + 4];
      put(at(a.ye, i) * *a.veq + (1.0 - ev) * vin_i - at(a.y, i) * vout);
    }
  }
  // 13 liquid split
  put(le + ve - f);
  // 14 leaving liquid with its bypass
  if (bypass_l) put(lout - lt);
  // 15 energy balance of the whole tray, or the temperature tie
  if (bypass)
    put(a.s * (vt * *a.hv + lt * *a.hl - htot) + duties);
  else
    put(*a.tl - *a.tv);
  // 16, 17, 18
  put(*a.pl - *a.pv);
  put(*a.hleq - *a.hle);
  if (bypass_l) put(*a.hl - *a.hlo);
  // 19 component balances of the equilibrium stage
  {
    const T va = 1.0 - vapf;
    const T gv = vapf == 0.0 ? f : T(vapf * f);
    const T gl = va == 0.0 ? f : T(va * f);
    for (Int i = 1; i <= nc; ++i) {
      if (i < k1)
        put(at(a.ye, i) * gv - inflow(i));
      else if (i <= k2)
        put((vapf * at(a.ye, i) + va * at(a.xe, i)) * f - inflow(i));
      else
        put(at(a.xe, i) * gl - inflow(i));
    }
  }
  // 20 liquid sum
  {
    T sum = 0.0;
    for (Int i = k1; i <= nc; ++i) sum += at(a.xe, i);
    put(*a.lsum - sum);
  }
  // 21 liquid fugacity coefficients
  for (Int i = 1; i <= nc; ++i) {
    if (i < k1)
      put(10.0 - at(a.lfugc, i));
    else if (i <= k2)
      put(at(a.lfugc, i) - at(a.phil, i));
    else
      put(at(a.lfugc, i));
  }
  // 22 leaving liquid composition with its bypass
  if (bypass_l) {
    for (Int i = 1; i <= nc; ++i) {
      if (i < k1) {
        put(at(a.x, i));
        continue;
      }
      T lin_i = above ? T(lin * at(a.xin, i)) : T(0.0);
      if (feed && a.feed_fc != 1) lin_i += fl * a.fliq[i + 4];
      put(at(a.xe, i) * *a.leq + (1.0 - el) * lin_i - at(a.x, i) * lout);
    }
  }
  // 23 sums agree
  put(*a.lsum - *a.vsum);
  // 24 temperature difference of the bypass
  if (bypass) put(*a.dtvl - *a.tv + *a.tl);
  // 25 list-A reference composition with a vapour-bearing feed
  if (a.astate == 2) {
    for (Int j = 1; j <= k2 - k1 + 1; ++j)
      put(at(a.yr, j) * (vin + fv) - fv * a.fvap[k1 + j - 1 + 4] - vin * at(a.yin, k1 + j - 1));
    a.astate = 1;
  }
}

}  // namespace qrorb::column
