// KAV_COLFUG: the column's property pass. The walk of the residual routine with its positions
// and property calls; the results are stored into the column's enthalpy and fugacity-coefficient
// variables instead of being written as rows.
#include <algorithm>

#include "column/colres_args.h"
#include "column/colres_entry.h"
#include "column/column_calls.h"
#include "qrorb/column_equations.h"
#include "qrorb/option_words.h"

namespace qrorb::column {
namespace {

struct Fug {
  const ColIn<double>& a;
  double* x;
  bool fug, enth;
  double& X(Int k) { return x[k - 1]; }
  double* P(Int k) { return x + (k - 1); }
  void prop(Int phase, Int n, const Int* ids, const double* xx, const double* yy, double t, double p, bool level2) {
    const Int level = a.thermo_opt[THERMO_OPT_LEVEL - 1];
    if (level2) a.thermo_opt[THERMO_OPT_LEVEL - 1] = 2;
    calls::thermo(a.thermo_opt, phase, n, ids, xx, yy, t, p, a.res1, a.res2, a.phi1, a.phi2, a.k, a.dslot, *a.ierr);
    a.thermo_opt[THERMO_OPT_LEVEL - 1] = level;
  }
  // The fugacity-coefficient store over a phase pair, with the distributing range k1..k2.
  void store_fug(Int lfugc, Int vfugc, Int nc, Int k1, Int k2) {
    if (!fug) return;
    for (Int i = 1; i <= nc; ++i) {
      if (i < k1) {
        X(lfugc + i - 1) = 10.0, X(vfugc + i - 1) = 1.0;
      } else if (i <= k2) {
        X(lfugc + i - 1) = a.phi1[i - 1], X(vfugc + i - 1) = a.phi2[i - 1];
      } else {
        X(lfugc + i - 1) = 0.0, X(vfugc + i - 1) = 1.0;
      }
    }
  }
};

void colfug(const ColIn<double>& a, double* xv, bool fug_switch, bool enth_switch) {
  Fug g{a, xv, fug_switch, enth_switch};
  const ColLayout lay = colres_layout(a);
  const Options& o = lay.opt;
  const Int nc = a.nc, aslot = xslot(o), b = o.enth_ref ? 1 : 0, ss = nc + 6 + aslot + b, iw = lay.iw;
  // The range of the layout (every component under the full pattern), as the residual walk takes it.
  const Range range = comp_range(nc, a.gen_opt[GEN_OPT_SPARSITY], a.thermo_opt);
  const Int k1 = range.first, k2 = range.last, ncd = k2 - k1 + 1;
  const Anchors& an = lay.an;
  const Sizes& sz = lay.sz;
  auto enth = [&](const double* rec) { return b == 1 ? rec[2] - rec[5] : rec[2]; };
  ListStates st = tray1_states(lay.lists);
  Int fr = a.feed_first, vr = a.vheads[0], lr = a.lheads[0], wr = a.wdraw_first, z = an.t0, wd_pos = an.wd0;
  const Int rm = an.topm;
  for (Int n = 1; n <= a.ntray; ++n) {
    const bool water = a.wdraws.get(wr, wdraw::kTray) == n;
    a.thermo_opt[THERMO_OPT_WATER_K_METHOD - 1] = water ? a.word27_water : a.word27;
    if (a.feeds.get(fr, feed::kTray) == n && n < a.ntray) {
      const Int fc = a.feeds.get(fr, feed::kFlash);
      if ((fc == a.phase || fc == 1) && st.a == 1) st.a = 2;
    }
    const bool ext = !water && st.e != 0;
    const TraySlots t = tray_slots(z, nc, water, ext);
    const Int ntvarj = tray_block_size(water, st.e, st.a, sz.tray, sz.wtray, sz.eff, ncd);
    const Int veq_y = st.e == 1 ? t.eq_y : t.v_y, veq_h = st.e == 1 ? t.eq_h : t.v_h;
    const Int leq_x = st.e == -1 ? t.eq_y : t.l_x, leq_h = st.e == -1 ? t.eq_h : t.l_h;
    const Int tt = water ? t.itray_m + 1 : t.v_t, tp = water ? t.itray_m + 2 : t.v_p;
    if (n == 1 && lay.reflux) {
      g.prop(-1, nc, a.ids, g.P(rm + 5), g.P(rm + 5), g.X(rm + 1), g.X(rm + 2), true);
      if (enth_switch) {
        g.X(rm + 3) = a.res1[2];
        if (b == 1) g.X(rm + nc + 8) = a.res1[2] - a.res1[5];
      }
    }
    double hve = 0, hle = 0, hvo = 0, hlo = 0, hw = 0, w6 = 0;
    if (st.e == 1) {
      const Int ph = a.phase == -2 ? -1 : 1;
      g.prop(ph, k2, a.ids, g.P(t.v_y), g.P(t.v_y), g.X(t.v_t), g.X(t.v_p), true);
      hvo = enth(ph == -1 ? a.res1 : a.res2);
      g.prop(a.phase, nc, a.ids, g.P(leq_x), g.P(veq_y), g.X(t.l_t), g.X(t.v_p), false);
      hve = enth(a.res2), hle = hlo = enth(a.res1);
    } else if (st.e == -1) {
      g.prop(-1, nc, a.ids, g.P(t.l_x), g.P(t.l_x), g.X(t.l_t), g.X(t.v_p), true);
      hlo = enth(a.res1);
      g.prop(a.phase, nc, a.ids, g.P(leq_x), g.P(veq_y), g.X(t.v_t), g.X(t.v_p), false);
      hve = hvo = enth(a.res2), hle = enth(a.res1);
    } else {
      if (water && iw >= 1) {
        g.prop(-1, 1, a.ids + (iw - 1), g.P(t.iwat_m + 4), g.P(t.iwat_m + 4), g.X(tt), g.X(tp), false);
        hw = enth(a.res1), w6 = a.res1[5];
      }
      g.prop(a.phase, nc, a.ids, g.P(leq_x), g.P(veq_y), g.X(tt), g.X(tp), false);
      hve = hvo = enth(a.res2), hle = hlo = enth(a.res1);
    }
    if (enth_switch) {
      if (water) {
        const double v = std::max(0.0, g.X(t.vapf)), w = std::max(0.0, g.X(t.iwat_m + 5));
        g.X(t.itray_m + 3) = v * hve + (1 - v - w) * hle + w * hw;
        g.X(t.l_h) = hle, g.X(t.v_h) = hve, g.X(t.iwat_m + 3) = hw;
      } else {
        g.X(veq_h) = hve;
        if (st.e == 1) g.X(t.v_h) = hvo;
        g.X(leq_h) = hle;
        if (st.e == -1) g.X(t.l_h) = hlo;
      }
    }
    g.store_fug(t.l_fugc, t.v_fugc, nc, k1, k2);
    if (st.a == 2) st.a = 1;
    if (water && *a.ierr != 0) return;

    // Feeds on tray n.
    while (a.feeds.get(fr, feed::kTray) == n) {
      const Int f = std::max<Int>(a.feeds.get(fr, feed::kStart), 1), type = a.feeds.get(fr, feed::kType);
      const bool flashed = a.feeds.get(fr, feed::kFlash) == a.phase;
      FeedFlashSlots fs;
      if (flashed) {
        fs = feed_flash_slots(f, type, o, sz);
        const bool whole = magnitude(type) != kPumparound;
        const Int s13 = a.thermo_opt[THERMO_OPT_DIST_FIRST - 1], s14 = a.thermo_opt[THERMO_OPT_DIST_LAST - 1];
        if (whole) a.thermo_opt[THERMO_OPT_DIST_FIRST - 1] = 1, a.thermo_opt[THERMO_OPT_DIST_LAST - 1] = nc;
        g.prop(a.phase, nc, a.ids, g.P(fs.lcomp), g.P(fs.vcomp), g.X(fs.tvar), g.X(t.v_p), false);
        a.thermo_opt[THERMO_OPT_DIST_FIRST - 1] = s13, a.thermo_opt[THERMO_OPT_DIST_LAST - 1] = s14;
        if (enth_switch) g.X(fs.lenth) = a.res1[2], g.X(fs.venth) = a.res2[2];
        g.store_fug(fs.lfugc, fs.vfugc, nc, whole ? 1 : k1, whole ? nc : k2);
        if (*a.ierr != 0) return;
      }
      if (b == 1) {
        g.prop(-1, nc, a.ids, g.P(f + 5), g.P(f + 5), g.X(f + 1), g.X(f + 2), true);
        const double w6l = a.res1[5];
        if (flashed) {
          g.prop(0, nc, a.ids, g.P(fs.lcomp), g.P(fs.vcomp), g.X(f + 1), g.X(f + 2), false);
          if (enth_switch) {
            g.X(fs.lfugc + nc) = g.X(f + 3) - w6l;
            g.X(fs.lfugc + nc + 1) = g.X(fs.venth) - a.res2[5];
            g.X(fs.lfugc + nc + 2) = g.X(fs.lenth) - a.res1[5];
          }
        } else if (enth_switch) {
          const bool dp_slot = o.feed_dp == 1 && magnitude(type) != kPumparound;
          g.X(f + nc + 5 + (dp_slot ? 1 : 0)) = g.X(f + 3) - w6l;
        }
      }
      fr = a.feeds.get(fr, feed::kNext);
    }
    // Draws on tray n.
    for (const bool vapour : {true, false}) {
      const Records& d = vapour ? a.vdraws : a.ldraws;
      Int& r = vapour ? vr : lr;
      while (d.get(r, draw::kTray) == n) {
        const Int m = d.get(r, draw::kStart) + 1 + aslot;
        if (enth_switch && b == 0) {
          if (d.get(r, draw::kType) < 0)
            g.X(m + 3) = g.X(d.get(d.get(r, draw::kNextTop), draw::kStart) + 1 + aslot + 3);
          else
            g.X(m + 3) = vapour ? g.X(t.v_h) : (n == 1 && lay.reflux ? g.X(rm + 3) : g.X(t.l_h));
        } else if (enth_switch) {
          g.prop(vapour ? 1 : -1, nc, a.ids, g.P(m + 5), g.P(m + 5), g.X(m + 1), g.X(m + 2), true);
          g.X(m + nc + 5) = g.X(m + 3) - (vapour ? a.res2[5] : a.res1[5]);
        }
        r = d.get(r, draw::kNext);
      }
    }
    // Free-water draw of tray n.
    if (water) {
      const Int m = wd_pos + 1 + aslot, c = t.iwat_m;
      if (enth_switch) {
        if (b == 0)
          g.X(m + 3) = g.X(c + 3);
        else
          g.X(m + nc + 5) = g.X(m + 3) - w6;
      }
      wd_pos += ss;
      wr = a.wdraws.get(wr, wdraw::kNext);
    }
    step_states(st, lay.lists, n);
    a.vpos[n - 1] = t.v_m;
    a.lpos[n - 1] = t.l_m;
    z += ntvarj;
  }
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_COLFUG(
    const char* model, double* x, const double* f, const qr_int* ntray, const qr_int* nc, const qr_int* ids,
    qr_int* thermo_opt, const qr_int* phase, const qr_int* unused9, qr_logical* fw_switch, const qr_int* word27,
    const qr_int* word27_water, const qr_int* feed_first, const qr_int* col_feed, const qr_int* nfeed,
    const qr_int* vheads, const qr_int* vdraw, const qr_int* nvdraw, const qr_int* lheads, const qr_int* ldraw,
    const qr_int* nldraw, const qr_int* wdraw_first, const qr_int* col_wdraw, const qr_int* nwdraw,
    const qr_int* pres_trays, const qr_int* npres, const qr_int* heater_trays, const qr_int* nheat,
    const qr_int* cooler_trays, const qr_int* ncool, const qr_int* unused31, const qr_int* col_pa, const qr_int* npa,
    const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b, const qr_int* eff_c,
    const qr_int* neff_c, const qr_int* unused40, qr_int* vpos, qr_int* lpos, const double* mass_factor,
    const double* enth_factor, const double* vvol_factor, const double* lvol_factor, const qr_int* vol_switch,
    double* res1, double* res2, double* phi1, double* phi2, double* kval, double* dslot, const qr_int* feed_dp,
    const qr_int* gen_opt, const qr_logical* enth_ref, const qr_logical* fug_switch, const qr_logical* enth_switch,
    const qr_int* unused59, const qr_int* unit, qr_int* ierr, qr_len model_len) {
  (void)unused59;
  const qr_int unused57 = 0;
  col::ColIn<double> a;
  double* fres = const_cast<double*>(f);
  col::fill_passive(a, model, x, fres, ntray, nc, ids, thermo_opt, phase, unused9, fw_switch, word27, word27_water,
                    feed_first, col_feed, nfeed, vheads, vdraw, nvdraw, lheads, ldraw, nldraw, wdraw_first, col_wdraw,
                    nwdraw, pres_trays, npres, heater_trays, nheat, cooler_trays, ncool, unused31, col_pa, npa, eff_a,
                    neff_a, eff_b, neff_b, eff_c, neff_c, unused40, vpos, lpos, mass_factor, enth_factor, vvol_factor,
                    lvol_factor, vol_switch, res1, res2, phi1, phi2, kval, dslot, feed_dp, gen_opt, enth_ref,
                    &unused57, unit, ierr, model_len);
  if (col::refuse_column(a)) return;
  a.x = x, a.res1 = res1, a.res2 = res2, a.phi1 = phi1, a.phi2 = phi2, a.k = kval;
  col::colfug(a, x, (*fug_switch & 1) != 0, (*enth_switch & 1) != 0);
}

}  // extern "C"
