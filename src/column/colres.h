// The column's residual walk, written once on the scalar type: `double` for KAV_COLRES, the
// forward-mode type for its derivative twin. Every tray from the top: positions from the layout
// helpers, the tray's property calls, the reflux block on a condenser tray, the tray's rows
// (equilibrium or free-water draw tray), then its feeds, draws, free-water draw and pressure point.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "column/colres_args.h"
#include "column/column_calls.h"
#include "column/layout.h"
#include "column/tray_residual.h"
#include "column/wtray_residual.h"
#include "framework/box.h"
#include "qrorb/option_words.h"

namespace qrorb::column {

// Saved values of one walk that the tray routines receive by address.
template <class T>
struct ColSaved {
  T ptop = 0.0, dp = 0.0;
  T hve = 0.0, hle = 0.0, hvo = 0.0, hlo = 0.0, vvol = 0.0, lvol = 0.0;
  T hw = 0.0, wvol = 0.0, w6 = 0.0, kw = 0.0;
  T tray_p = 0.0, vap_p = 0.0, liq_p = 0.0, wat_p = 0.0, wat_vp = 0.0, spare = 0.0;
};

// Rows and slots a walk remembers from one call to the next: one set for the base walk, one
// for the derivative walk whatever the width of its forward-mode type.
struct WalkMemory {
  std::pair<Int, Int> reserved{0, 0};  // the two rows a feed flash writes for its owner
  Int last_water_slot = 0;             // the water phase's first slot last placed
};
template <bool kValueForm>
WalkMemory& walk_memory() {
  // One object per template argument lives for the whole program, so the rows reserved and the
  // water slot placed in one call are still there when the next call starts. The base walk and the
  // derivative walk get separate objects and cannot disturb each other's values.
  static WalkMemory m;
  return m;
}

// Sink: put(row, value) stores one row; a sink that also has tray(in, row) or water_tray(in, row)
// is shown each tray's call and the row before its rows (tests pair the hand-coded tray
// Jacobians with the walk through it).
template <class T, class Sink>
void colres(const ColIn<T>& a, Sink& out) {
  const Int nc = a.nc, ntray = a.ntray;
  const T* x = a.x;
  // A sink that holds X itself (the derivative walk's seeds) places each variable.
  auto P = [&](Int k) -> const T* {
    // Slot numbers are 1-based throughout: X(1) is x[0]. A sink with x_at takes over the lookup
    // completely, so variables must be read through P or X and not through x directly.
    if constexpr (requires { out.x_at(k); })
      return out.x_at(k);
    else
      return x + (k - 1);
  };
  auto X = [&](Int k) -> const T& { return *P(k); };
  Int& ierr = *a.ierr;

  // 1 entry
  const ColLayout lay = colres_layout(a);
  const Options& o = lay.opt;
  // ss is the stride of one draw block: mass flow, a volume flow if aslot is 1, then from m mole
  // flow, temperature, pressure, enthalpy, molar volume and nc fractions, and last a relative
  // enthalpy if b is 1. With nc = 3, aslot = 1 and b = 1 that is 3 + 6 + 1 + 1 = 11 slots.
  const Int aslot = xslot(o), b = o.enth_ref ? 1 : 0, ss = nc + 6 + aslot + b;
  // The distributing range the sizes and the pattern were made with: every component under the
  // full pattern (sparsity code 3), whatever THERMO_OPT words 13 and 14 hold.
  const Range range = comp_range(nc, a.gen_opt[GEN_OPT_SPARSITY], a.thermo_opt);
  Int k1 = range.first, k2 = range.last;
  const Int level = a.thermo_opt[THERMO_OPT_LEVEL - 1];
  const Int iw = lay.iw;
  const Anchors& an = lay.an;
  const Int trace = a.gen_opt[GEN_OPT_TRACE_LEVEL];
  // Static because the tray and flash routines get addresses into it. Calls with the same T share
  // this one object, so two such walks must not overlap. ptop and dp are set afresh below; the
  // other members hold what was last stored until a tray or feed stores again.
  static ColSaved<T> sv;
  WalkMemory& mem = walk_memory<std::is_same_v<T, double>>();
  std::pair<Int, Int>& reserved = mem.reserved;
  Int& last_water_slot = mem.last_water_slot;

  // One property call on the column's records; level 2 sets THERMO_OPT word 2 for the call.
  auto prop = [&](Int phase, Int ncomp, const Int* ids, const T* xx, const T* yy, const T& t, const T& p,
                  bool level2) {
    if (level2) a.thermo_opt[THERMO_OPT_LEVEL - 1] = 2;
    // Results land in the shared buffers res1, res2, phi1, phi2 and k, which the next call writes
    // again. Whatever is needed later must be copied to sv or used in a row before another prop
    // call.
    calls::thermo(a.thermo_opt, phase, ncomp, ids, xx, yy, t, p, a.res1, a.res2, a.phi1, a.phi2, a.k, a.dslot, ierr);
    // Puts back the level read at entry, so that a level 2 call leaves no trace for the calls
    // after it.
    a.thermo_opt[THERMO_OPT_LEVEL - 1] = level;
  };
  // In relative mode the enthalpy is entry 2 less the reference in entry 5; otherwise it is entry
  // 2 as returned.
  auto enth = [&](const T* rec) -> T { return b == 1 ? T(rec[2] - rec[5]) : T(rec[2]); };

  // Row counters of the sections.
  Int feed_row = 0, reflux_row = lay.rows_feeds, vdraw_row = lay.rows_reflux, ldraw_row = lay.rows_vdraw,
      wdraw_row = lay.rows_ldraw, pres_row = lay.rows_wdraw, pa_row = lay.rows_pres, tray_row = lay.rows_pa;
  // A counter holds the last row written in its section, so the first put goes to counter + 1. The
  // walk goes tray by tray while the rows are grouped by section, which is why each section needs
  // its own counter, started where the section before it ends.
  auto put = [&](Int& counter, const T& v) { out.put(++counter, v); };

  // A sink that writes X as the walk goes (the derivative walk's seeds) is told what each step
  // reads: the sections before the trays and every feed and draw block, then from the previous
  // tray's block to the end of the next tray's.
  const Int widest_block = std::max(lay.sz.tray + lay.sz.eff + std::max<Int>(k2 - k1 + 1, 0), lay.sz.wtray) + nc + 6;
  auto reach = [&](Int first, Int last) {
    if constexpr (requires { out.reach(first, last); }) out.reach(first, last);
  };
  if constexpr (requires { out.before_trays(Int{}, Int{}, Int{}); })
    out.before_trays(last_before_trays(a, lay), an.t0, 3 * widest_block);
  sv.ptop = X(an.pp0);
  // The first section's pressure drop is spread evenly over its trays: with pressure points on
  // trays 1 and 11 and a drop of 5, dp is 5 / 10 = 0.5. Both pres[0] and pres[1] are read here,
  // and they must differ.
  sv.dp = X(an.pi0) / static_cast<double>(a.pres[1] - a.pres[0]);

  ListStates st = tray1_states(lay.lists);
  // cool and heat are 1-based cursors into the duty lists. pj starts at 2 because the first
  // pressure point is ptop itself and has no row.
  Int ea = an.ea0, eb = an.eb0, ec = an.ec0, cool = 1, heat = 1, pj = 2;
  // These cursors follow the linked records and move only when their record's tray equals n. The
  // chains must therefore run in tray order; a record for a tray already passed would hold its
  // cursor there for the rest of the walk.
  Int fr = a.feed_first, vr = a.vheads[0], lr = a.lheads[0], wr = a.wdraw_first;
  Int pa_block = an.pa0, wd_pos = an.wd0, z = an.t0, prev_l = 0, prev_z = an.t0;
  const bool reflux = lay.reflux;
  const Int ncd = k2 - k1 + 1;
  const Sizes& sz = lay.sz;
  if (ntray < 1) return;

  for (Int n = 1; n <= ntray; ++n) {
    // Two widest blocks from z cover this tray and the next, whose vapour slots are read as this
    // tray's inflow.
    reach(n > 1 ? prev_z : z, z + 2 * widest_block);
    const bool water = a.wdraws.get(wr, wdraw::kTray) == n;
    const Int w27 = water ? a.word27_water : a.word27;
    // Set anew on each tray, because water trays and ordinary trays may use different methods and
    // the property calls below read this word.
    a.thermo_opt[THERMO_OPT_WATER_K_METHOD - 1] = w27;
    *a.fw_switch = (w27 == 3 || w27 < 0) ? -1 : 0;
    // The switch is -1 or 0; the low bit of -1 is set, so fw is true exactly when the switch is
    // on.
    const bool fw = (*a.fw_switch & 1) != 0;

    // Feed kind.
    const bool feed_here = a.feeds.get(fr, feed::kTray) == n;
    Int kind = 0;
    const Int fc = a.feeds.get(fr, feed::kFlash), ftype = a.feeds.get(fr, feed::kType);
    if (feed_here) {
      // Kinds 1 and 2 are feeds flashed at the column's phase code, above and on the last tray; 3
      // and 4 are the same pair for flash code 1. The phase code is compared first, so if it is 1
      // itself, kinds 3 and 4 cannot occur. A flashed feed on tray 4 of 10 is kind 1, on tray 10
      // kind 2.
      if (n == ntray)
        kind = fc == a.phase ? 2 : fc == 1 ? 4 : fc == -1 ? -4 : 0;
      else
        kind = fc == a.phase ? 1 : fc == 1 ? 3 : (ftype == -1 ? -3 : 0);
      // Must come before the block size is taken below, since tray_block_size depends on st.a.
      if ((kind == 1 || kind == 3) && st.a == 1) st.a = 2;
    }

    // Tray positions.
    const bool ext = !water && st.e != 0;
    const TraySlots t = tray_slots(z, nc, water, ext);
    const Int ntvarj = tray_block_size(water, st.e, st.a, sz.tray, sz.wtray, sz.eff, ncd);
    const Int vm = t.v_m, lm = t.l_m;
    // The one set of eq slots serves whichever phase leaves the tray away from equilibrium: the
    // vapour when st.e is 1, the liquid when it is -1. For the other phase, and for both when st.e
    // is 0, the equilibrium positions are simply the outlet's own.
    const Int veq_m = st.e == 1 ? t.eq_m : t.v_m, veq_h = st.e == 1 ? t.eq_h : t.v_h,
              veq_y = st.e == 1 ? t.eq_y : t.v_y;
    const Int leq_m = st.e == -1 ? t.eq_m : t.l_m, leq_h = st.e == -1 ? t.eq_h : t.l_h,
              leq_x = st.e == -1 ? t.eq_y : t.l_x;
    const Int dtvl = ext ? t.dtvl : t.l_sum + nc;
    // A water tray takes temperature and pressure from its overall block, other trays from the
    // vapour.
    const Int tt = water ? t.itray_m + 1 : t.v_t, tp = water ? t.itray_m + 2 : t.v_p;
    // Held at 1 or more so that the addresses built from it stay inside the variables when no feed
    // has a position.
    const Int ixfeed = std::max<Int>(a.feeds.get(fr, feed::kStart), 1);

    // Reflux block: positions and rows, written before the tray's own rows.
    const Int rb = an.top0, rm = an.topm;
    // On a water tray the cursor still points at this tray's record, so the look ahead to tray n +
    // 1 must use the one after it.
    const Int wnext = water ? a.wdraws.get(wr, wdraw::kNext) : wr;
    // The next tray's vapour part starts right after this block, or nc + 6 slots later if that
    // tray is a water tray and opens with its overall block. With nc = 3, z = 100 and ntvarj = 30,
    // it starts at 130 or 139.
    const Int vin_first = z + ntvarj + (a.wdraws.get(wnext, wdraw::kTray) == n + 1 ? nc + 6 : 0);
    if (n == 1 && reflux) {
      const TraySlots t2 = tray_slots(vin_first, nc, false, false);
      // Its results are used by the enthalpy and molar volume rows and the relative enthalpy row
      // below, so no other property call may come in between.
      prop(-1, nc, a.ids, P(rm + 5), P(rm + 5), X(rm + 1), X(rm + 2), true);
      // Only components k1 to nc enter the liquid's molecular weight. With nc = 5 and k1 = 3 that
      // is three components, starting at ids + 2 and slot rm + 7.
      const T mw = calls::streammw(nc - k1 + 1, a.ids + (k1 - 1), P(rm + 4 + k1));
      put(reflux_row, X(rb) - mw * X(rm) * a.mass_factor);
      if (aslot == 1) put(reflux_row, X(rb + 1) - a.lvol_factor * X(rm + 4) * X(rm));
      put(reflux_row, X(rm) - X(lm));
      // Slot rm + nc + 5 is the amount by which the reflux is cooler than the liquid of tray 1.
      put(reflux_row, X(rm + 1) - (X(lm + 1) - X(rm + nc + 5)));
      put(reflux_row, X(rm + 2) - X(lm + 2));
      put(reflux_row, X(rm + 3) - a.res1[2]);
      put(reflux_row, X(rm + 4) - a.res1[1]);
      // Offsets differ by one because a stream block keeps its molar volume at + 4 and its
      // fractions from + 5, while a tray phase has no such slot and starts its fractions at + 4.
      for (Int i = 1; i <= nc; ++i) put(reflux_row, X(rm + 4 + i) - X(lm + 3 + i));
      // d is what leaves the top: the vapour of tray 1 plus its vapour and liquid draws. One
      // record of each kind is enough for a group, since a head's own row makes its flow the sum
      // of its members.
      T d = X(vm);
      if (a.vdraws.get(vr, draw::kTray) == 1) d += X(a.vdraws.get(vr, draw::kStart) + 1 + aslot);
      if (a.ldraws.get(lr, draw::kTray) == 1) d += X(a.ldraws.get(lr, draw::kStart) + 1 + aslot);
      // The ratios are written as products, d times ratio less flow, so the rows stay finite when
      // d is zero.
      put(reflux_row, d * X(rm + nc + 6) - X(rm));
      put(reflux_row, d * X(rm + nc + 7) - X(t2.l_m));
      if (b == 1) put(reflux_row, X(rm + nc + 8) - (X(rm + 3) - a.res1[5]));
    }

    // Inlet positions.
    Int lin = 1, lin_x = 1;
    // Below a condenser tray, tray 2 receives the reflux stream and not the liquid of tray 1. Its
    // fractions start at + 5, a tray liquid's at + 4. On tray 1 both positions stay at 1, a valid
    // address.
    if (n == 2 && reflux) {
      lin = rm;
      lin_x = rm + 5;
    } else if (n > 1) {
      lin = prev_l;
      lin_x = prev_l + 4;
    }
    const Int vin = vin_first + 1;

    // Property calls of the tray.
    if (st.e == 1) {
      // The outlet vapour is evaluated first, with its own composition and temperature, and saved.
      // The equilibrium call comes second because the tray's rows read phi1 and phi2 straight from
      // the buffers and need the equilibrium values there.
      const Int ph = a.phase == -2 ? -1 : 1;
      prop(ph, k2, a.ids, P(t.v_y), P(t.v_y), X(t.v_t), X(t.v_p), true);
      sv.hvo = enth(ph == -1 ? a.res1 : a.res2);
      sv.vvol = ph == -1 ? a.res1[1] : a.res2[1];
      prop(a.phase, nc, a.ids, P(leq_x), P(veq_y), X(t.l_t), X(t.v_p), false);
      sv.hve = enth(a.res2);
      sv.hle = sv.hlo = enth(a.res1);
      sv.lvol = a.res1[1];
    } else if (st.e == -1) {
      // The mirror case: the outlet liquid first, then the equilibrium call, whose results have to
      // stay in the buffers for the tray's rows.
      prop(-1, nc, a.ids, P(t.l_x), P(t.l_x), X(t.l_t), X(t.v_p), true);
      sv.hlo = enth(a.res1);
      sv.lvol = a.res1[1];
      prop(a.phase, nc, a.ids, P(leq_x), P(veq_y), X(t.v_t), X(t.v_p), false);
      sv.hve = sv.hvo = enth(a.res2);
      sv.hle = enth(a.res1);
      sv.vvol = a.res2[1];
    } else {
      if (water && iw >= 1) {
        // The pure water call has one component and so its K is entry 0. Its values are copied to
        // sv at once, as the tray's own call below overwrites the buffers.
        prop(-1, 1, a.ids + (iw - 1), P(t.iwat_m + 4), P(t.iwat_m + 4), X(tt), X(tp), false);
        sv.wvol = a.res1[1];
        sv.w6 = a.res1[5];
        sv.hw = enth(a.res1);
        sv.kw = a.k[0];
      }
      prop(a.phase, nc, a.ids, P(leq_x), P(veq_y), X(tt), X(tp), false);
      sv.hve = sv.hvo = enth(a.res2);
      sv.hle = sv.hlo = enth(a.res1);
      sv.vvol = a.res2[1];
      sv.lvol = a.res1[1];
      if (water && iw >= 1) calls::maxsol(a.thermo_opt, X(tt), X(t.l_fugc + iw - 1), sv.kw);
    }

    // Feed-flash inflow positions, the list-A reference position.
    Int fvm = ixfeed, flm = ixfeed;
    // Only a feed flashed at the column's phase has separate vapour and liquid flows; otherwise
    // both positions stay on the feed itself.
    if (kind == 1 || kind == 2) {
      const FeedFlashSlots fs = feed_flash_slots(ixfeed, ftype, o, sz);
      fvm = fs.vmole;
      flm = fs.lmole;
    }
    Int dref = dtvl + 1;
    // With list A active, the reference is the feed's composition for kinds 2 and 4 (a stream
    // block, hence + 5) and the vapour rising from the next tray for kinds -3 and 0 (a tray phase,
    // hence + 4). Kinds 1, 3 and -4 keep the slots after dtvl in this tray's own block.
    if (st.a > 0 && (kind == 2 || kind == 4)) dref = fvm + 5;
    if (st.a > 0 && (kind == -3 || kind == 0)) dref = vin + 4;

    // Index dump.
    if (trace == 10) {
      auto line = [&](const char* label, Int v) { box::line(a.unit, std::string(label) + std::to_string(v)); };
      line("N   = ", n);
      line("NTVARJ   = ", ntvarj);
      if (water) {
        line("ITRAY_M  = ", t.itray_m);
        line("IWAT_M   = ", t.iwat_m);
      }
      line("IXFEED   = ", ixfeed);
      line("IFVMOLE  = ", fvm);
      line("IFLMOLE  = ", flm);
      line("IXVAPF  = ", t.vapf);
      line("IXTRAYV  = ", vm);
      line("IXTRAYL  = ", lm);
      line("IXVAP_M  = ", vm);
      line("IXVAP_T  = ", t.v_t);
      line("IXVAP_P  = ", t.v_p);
      line("IXVAP_H  = ", t.v_h);
      line("IXVAP_Y  = ", t.v_y);
      line("IXVSUM   = ", t.v_sum);
      line("IXVFUGC  = ", t.v_fugc);
      line("IXLEQ_M  = ", leq_m);
      line("IXLIQ_M  = ", lm);
      line("IXLIQ_T  = ", t.l_t);
      line("IXLIQ_P  = ", t.l_p);
      line("IXLEQ_H  = ", leq_h);
      line("IXLIQ_H  = ", t.l_h);
      line("IXLEQ_X  = ", leq_x);
      line("IXLIQ_X  = ", t.l_x);
      line("IXLSUM   = ", t.l_sum);
      line("IXLFUGC  = ", t.l_fugc);
      line("IXVEQ_M  = ", veq_m);
      line("IXVEQ_H  = ", veq_h);
      line("IXVEQ_Y  = ", veq_y);
      line("IXDTVL   = ", dtvl);
      line("IXVIN   = ", vin);
      line("IXLIN   = ", lin);
    }

    // The tray's rows.
    const Int cool_tray = list_entry(a.coolers, a.ncool, cool), heat_tray = list_entry(a.heaters, a.nheat, heat);
    const Int cool_var = an.qd0 + cool - 1, heat_var = an.ql0 + heat - 1;
    const Int vd_tray = a.vdraws.get(vr, draw::kTray), ld_tray = a.ldraws.get(lr, draw::kTray);
    const Int vd_m = a.vdraws.get(vr, draw::kStart) + 1 + aslot, ld_m = a.ldraws.get(lr, draw::kStart) + 1 + aslot;
    if (water) {
      WTrayIn<T> w;
      w.ntray = ntray, w.n = n, w.nc = nc, w.phase = a.phase, w.iw = iw, w.k1 = &k1, w.k2 = &k2;
      w.gen_opt = a.gen_opt, w.ptop = &sv.ptop, w.dp = &sv.dp;
      w.feed_tray = a.feeds.get(fr, feed::kTray), w.feed_fc = fc, w.feed_nv = a.feeds.get(fr, feed::kNvars);
      w.feed = P(ixfeed);
      w.vdraw_tray = vd_tray, w.vd = P(vd_m), w.ldraw_tray = ld_tray, w.ld = P(ld_m);
      w.vin = P(vin), w.yin = P(vin + 4), w.lin = P(lin), w.xin = P(lin_x);
      w.m = P(t.itray_m), w.t = P(tt), w.p = P(tp), w.h = P(t.itray_m + 3), w.z = P(t.itray_m + 4);
      w.vf = P(t.itray_m + nc + 4), w.lf = P(t.itray_m + nc + 5);
      w.vapf = P(t.vapf);
      w.v = P(vm), w.tv = P(t.v_t), w.pv = P(t.v_p), w.hv = P(t.v_h), w.y = P(t.v_y), w.vsum = P(t.v_sum);
      w.vfugc = P(t.v_fugc);
      w.l = P(lm), w.tl = P(t.l_t), w.pl = P(t.l_p), w.hl = P(t.l_h), w.x = P(t.l_x), w.lsum = P(t.l_sum);
      w.lfugc = P(t.l_fugc);
      w.water = P(t.iwat_m);
      w.cooler_tray = cool_tray, w.qc = P(cool_var), w.heater_tray = heat_tray, w.qh = P(heat_var);
      w.hve = &sv.hve, w.hle = &sv.hle, w.hwe = &sv.hw, w.phi2 = a.phi2, w.phi1 = a.phi1, w.kw = &sv.kw;
      w.water_in_liq = fw, w.s = a.enth_factor, w.enth_ref = b == 1, w.reflux_flag = reflux;
      w.msg_unit = a.unit, w.ierr = a.ierr;
      // Shown before the call because tray_row is a running counter and here still gives the row
      // before this tray's first.
      if constexpr (requires { out.water_tray(w, tray_row); }) out.water_tray(w, tray_row);
      wtray_residual(w, tray_row, out);
    } else {
      TrayIn<T> g;
      g.ntray = ntray, g.n = n, g.nc = nc, g.k1 = k1, g.k2 = k2, g.phase = a.phase, g.astate = st.a, g.estate = st.e;
      g.ptop = &sv.ptop, g.dp = &sv.dp;
      g.feed_tray = a.feeds.get(fr, feed::kTray), g.feed_fc = fc, g.feed_nv = a.feeds.get(fr, feed::kNvars);
      g.feed = P(ixfeed), g.fvap = P(fvm), g.fliq = P(flm);
      g.vdraw_tray = vd_tray, g.vd = P(vd_m), g.ldraw_tray = ld_tray, g.ld = P(ld_m);
      // Without a reflux block the pointer goes to slot 1, so that it is still a valid address.
      g.vin = P(vin), g.yin = P(vin + 4), g.lin = P(lin), g.xin = P(lin_x), g.reflux = P(reflux ? rm : 1);
      g.vapf = P(t.vapf), g.veq = P(veq_m), g.hveq = P(veq_h), g.ye = P(veq_y);
      g.v = P(vm), g.tv = P(t.v_t), g.pv = P(t.v_p), g.hv = P(t.v_h), g.y = P(t.v_y), g.vsum = P(t.v_sum);
      g.vfugc = P(t.v_fugc);
      g.leq = P(leq_m), g.hleq = P(leq_h), g.xe = P(leq_x);
      g.l = P(lm), g.tl = P(t.l_t), g.pl = P(t.l_p), g.hl = P(t.l_h), g.x = P(t.l_x), g.lsum = P(t.l_sum);
      g.lfugc = P(t.l_fugc);
      g.cooler_tray = cool_tray, g.qc = P(cool_var), g.heater_tray = heat_tray, g.qh = P(heat_var);
      g.ea = P(ea), g.eb = P(eb), g.ec = P(ec), g.dtvl = P(dtvl), g.yr = P(dref);
      g.hve = &sv.hve, g.hle = &sv.hle, g.hvo = &sv.hvo, g.hlo = &sv.hlo, g.phiv = a.phi2, g.phil = a.phi1;
      g.s = a.enth_factor, g.enth_ref = b == 1, g.reflux_flag = reflux;
      if constexpr (requires { out.tray(g, tray_row); }) out.tray(g, tray_row);
      tray_residual(g, tray_row, out);
      // The tray routine can change the list-A state; step_states below must start from the state
      // it leaves.
      st.a = g.astate;
    }
    // An error ends the walk at once, and the rows not yet written keep whatever the sink held.
    if (ierr != 0) return;

    // Feeds on tray n.
    while (a.feeds.get(fr, feed::kTray) == n) {
      const Int f = std::max<Int>(a.feeds.get(fr, feed::kStart), 1);
      const Int type = a.feeds.get(fr, feed::kType), code = a.feeds.get(fr, feed::kFlash);
      const bool flashed = code == a.phase;
      if (type == kHead) {
        const Int members = a.feeds.get(fr, feed::kMembers);
        // Follows the chain from the head through its members; has(q) stops the sum if the chain
        // ends before the stated number.
        auto sum = [&](auto term) {
          T s = 0.0;
          Int q = a.feeds.get(fr, feed::kNext);
          for (Int i = 0; i < members && a.feeds.has(q); ++i, q = a.feeds.get(q, feed::kNext))
            s += term(std::max<Int>(a.feeds.get(q, feed::kStart), 1));
          return s;
        };
        // A head owns nc + 5 rows but writes only nc + 3 here. With nc = 3 and c = 0 it writes 1,
        // 3, 4, 6, 7 and 8; rows 2 and 5 are left for the enthalpy and molar volume that a flash
        // supplies.
        const Int c = feed_row;
        out.put(c + 1, X(f) - sum([&](Int g) { return X(g); }));
        out.put(c + 3, X(f + 2) - X(t.v_p));
        out.put(c + 4, X(f) * X(f + 3) - sum([&](Int g) { return T(X(g) * X(g + 3)); }));
        for (Int i = 1; i <= nc; ++i)
          out.put(c + 5 + i, X(f) * X(f + 4 + i) - sum([&](Int g) { return T(X(g) * X(g + 4 + i)); }));
        reserved = {c + 2, c + 5};
        feed_row = c + nc + 5;
      } else if (magnitude(type) == kPumparound) {
        const Int q = a.feeds.get(fr, feed::kPaSs);
        const bool liquid = a.pas.get(q, pa::kDrawPhase) == -1;
        const Records& d = liquid ? a.ldraws : a.vdraws;
        const Int md = d.get(a.pas.get(q, pa::kDrawRec), draw::kStart) + 1 + aslot;
        const double dir = static_cast<double>(a.pas.get(q, pa::kDirection));
        const Int c = feed_row;
        out.put(c + 1, X(f) - X(md));
        // The duty row lies among the feed rows. Together with the four pumparound rows below it
        // gives five rows for the five slots of the pumparound block.
        out.put(c + 2, dir * a.enth_factor * (X(md + 3) - X(f + 3)) * X(f) - X(pa_block + 1));
        out.put(c + 3, X(f + 2) - X(t.v_p));
        // A single-phase return gets its enthalpy and molar volume from a property call. Any other
        // code leaves these two rows to the flash block.
        if (code == 1 || code == -1) {
          prop(code, nc, a.ids, P(f + 5), P(f + 5), X(f + 1), X(f + 2), true);
          const T* rec = code == -1 ? a.res1 : a.res2;
          out.put(c + 4, X(f + 3) - rec[2]);
          out.put(c + 5, X(f + 4) - rec[1]);
        } else {
          reserved = {c + 4, c + 5};
        }
        for (Int i = 1; i <= nc; ++i) out.put(c + 5 + i, X(f + 4 + i) - X(md + 4 + i));
        feed_row = c + nc + 5;
        put(pa_row, X(pa_block) - X(f));
        put(pa_row, X(pa_block + 2) - X(md + 1));
        put(pa_row, X(pa_block + 3) - X(f + 1));
        put(pa_row, X(pa_block + 4) - (X(pa_block + 2) - X(pa_block + 3)));
        pa_block += 5;
      }
      FeedFlashSlots fs;
      if (flashed) {
        fs = feed_flash_slots(f, type, o, sz);
        // On an ordinary tray the dump shows the water slot last placed, possibly in an earlier
        // call; it is 0 until a flash on a water tray has set it.
        if (trace == 10) feed_dump(a.unit, n, f, fs, water ? fs.wmole : last_water_slot);
        prop(a.phase, nc, a.ids, P(fs.lcomp), P(fs.vcomp), X(fs.tvar), X(t.v_p), false);
        // The flash finishes the two rows its owner left open. A host feed has no such owner, so
        // it takes the next two rows for itself and moves feed_row past them before the block's
        // own rows begin.
        Int row_enth = reserved.first, row_prop2 = reserved.second;
        if (magnitude(type) == kHost) {
          row_enth = feed_row + 1;
          row_prop2 = feed_row + 2;
          reserved = {row_enth, row_prop2};
          feed_row += 2;
        }
        Int first_row = feed_row + 1;
        const calls::PsiaUnits u = calls::psia_units();
        const Int wm = fs.wmole;
        if (water) {
          last_water_slot = wm;
          // On a water tray the flash block gets its pressures in psia, as converted copies in sv;
          // on other trays it gets them unconverted.
          calls::eucx(u.internal, u.psia, X(t.v_p), sv.tray_p, ierr);
          calls::eucx(u.internal, u.psia, X(fs.vpres), sv.vap_p, ierr);
          calls::eucx(u.internal, u.psia, X(fs.lpres), sv.liq_p, ierr);
          calls::eucx(u.internal, u.psia, X(wm + 2), sv.wat_p, ierr);
          calls::eucx(u.internal, u.psia, X(wm + 7), sv.wat_vp, ierr);
        } else {
          sv.tray_p = X(t.v_p);
          sv.vap_p = X(fs.vpres);
          sv.liq_p = X(fs.lpres);
        }
        // Without a free-water phase the block reads none of its water slots; they are pointed
        // at the vapour fraction so that no address leaves the variables.
        const Int wbase = water ? wm : fs.var;
        auto wslot = [&](Int k) { return water ? P(wbase + k) : P(fs.var); };
        Int water_word = a.feeds.get(fr, feed::kWater);
        flash::Block<T> bl;
        bl.nc = nc, bl.first_dist = &k1, bl.last_dist = &k2, bl.water = water_word;
        bl.row_enth = row_enth, bl.row_prop2 = row_prop2, bl.row = &first_row;
        bl.water_in_liq = fw, bl.lookahead = true;
        bl.murphree = a.gen_opt[GEN_OPT_FLASH_EFF] == 1, bl.fw_vle = a.gen_opt[GEN_OPT_FREE_WATER_VLE] == 1;
        bl.msg_unit = a.unit, bl.ierr = a.ierr;
        bl.feed_mole = P(f), bl.feed_temp = P(fs.tvar), bl.feed_pres = &sv.tray_p, bl.feed_enth = P(f + 3);
        bl.feed_mvol = P(fs.vvar), bl.feed_comp = P(f + 5);
        bl.vfrac = P(fs.var);
        bl.vmole = P(fs.vmole), bl.vtemp = P(fs.vtemp), bl.vpres = &sv.vap_p, bl.venth = P(fs.venth);
        bl.vmvol = P(fs.vmvol), bl.vcomp = P(fs.vcomp), bl.vsum = P(fs.vsum), bl.vfugc = P(fs.vfugc);
        bl.lmole = P(fs.lmole), bl.ltemp = P(fs.ltemp), bl.lpres = &sv.liq_p, bl.lenth = P(fs.lenth);
        bl.lmvol = P(fs.lmvol), bl.lcomp = P(fs.lcomp), bl.lsum = P(fs.lsum), bl.lfugc = P(fs.lfugc);
        bl.wmole = wslot(0), bl.wtemp = wslot(1), bl.wpres = &sv.wat_p, bl.wenth = wslot(3), bl.wmvol = wslot(4);
        bl.wcomp = wslot(5), bl.wfrac = wslot(6), bl.wvp = &sv.wat_vp, bl.mvapf = wslot(8);
        bl.lmvol_calc = a.res1 + 1, bl.vmvol_calc = a.res2 + 1, bl.lenth_calc = a.res1 + 2;
        bl.venth_calc = a.res2 + 2, bl.lphi_calc = a.phi1, bl.vphi_calc = a.phi2;
        bl.wenth_calc = &sv.hw, bl.wmvol_calc = &sv.wvol, bl.wkval_calc = &sv.kw, bl.feff = P(fs.eff);
        flash::rows(bl, out);
        // flash::rows advances first_row through the address in bl.row, which is how the feed
        // counter learns how many rows the block took.
        feed_row = first_row;
        if (ierr != 0) return;
      }
      // Feed pressure drop.
      const bool dp_row = o.feed_dp == 1 && magnitude(type) != kPumparound;
      if (dp_row) put(feed_row, X(f + 2) - (X(t.v_p) + X(f + nc + 5)));
      // Relative enthalpies.
      if (b == 1) {
        prop(-1, nc, a.ids, P(f + 5), P(f + 5), X(f + 1), X(f + 2), true);
        // The first call gives the reference for the whole feed, the second those for its two
        // phases. The feed's row must be stored between them, because the second call overwrites
        // res1.
        if (flashed) {
          put(feed_row, X(fs.lfugc + nc) - (X(f + 3) - a.res1[5]));
          prop(0, nc, a.ids, P(fs.lcomp), P(fs.vcomp), X(f + 1), X(f + 2), false);
          put(feed_row, X(fs.lfugc + nc + 1) - (X(fs.venth) - a.res2[5]));
          put(feed_row, X(fs.lfugc + nc + 2) - (X(fs.lenth) - a.res1[5]));
        } else {
          // The relative enthalpy slot follows the fractions, one further on if the feed also has
          // a pressure drop slot: with nc = 3, f + 8 or f + 9.
          put(feed_row, X(f + nc + 5 + (dp_row ? 1 : 0)) - (X(f + 3) - a.res1[5]));
        }
      }
      fr = a.feeds.get(fr, feed::kNext);
    }

    // Vapour and liquid draws on tray n.
    for (const bool vapour : {true, false}) {
      const Records& d = vapour ? a.vdraws : a.ldraws;
      Int& r = vapour ? vr : lr;
      Int& row = vapour ? vdraw_row : ldraw_row;
      const double vol_factor = vapour ? a.vvol_factor : a.lvol_factor;
      // Liquid drawn from a condenser tray has the state of the reflux stream, which may be colder
      // than the tray's liquid.
      const bool from_reflux = !vapour && n == 1 && reflux;
      while (d.get(r, draw::kTray) == n) {
        const Int s = d.get(r, draw::kStart), m = s + 1 + aslot, type = d.get(r, draw::kType);
        if (type < 0) {
          const Int sg = d.get(d.get(r, draw::kNextTop), draw::kStart), mg = sg + 1 + aslot;
          // A group member copies the state of its leading draw. This row equates their mass to
          // mole ratios by cross-multiplying, so no flow is divided by. No row here fixes the
          // member's mole flow, which enters only the sum in the head's row.
          put(row, X(s) * X(mg) - X(sg) * X(m));
          if (aslot == 1) put(row, X(s + 1) - vol_factor * X(m + 4) * X(m));
          put(row, X(m + 1) - X(mg + 1));
          put(row, X(m + 2) - X(mg + 2));
          if (b == 1)
            put(row, X(m + nc + 5) - X(mg + nc + 5));
          else
            put(row, X(m + 3) - X(mg + 3));
          put(row, X(m + 4) - X(mg + 4));
          for (Int i = 1; i <= nc; ++i) put(row, X(m + 4 + i) - X(mg + 4 + i));
        } else {
          // The vapour's weight runs over components 1 to k2 and the liquid's over k1 to nc, so
          // components outside the phase's range are left out.
          const T mw = vapour ? calls::streammw(k2, a.ids, P(m + 5))
                              : calls::streammw(nc - k1 + 1, a.ids + (k1 - 1), P(m + 4 + k1));
          put(row, X(s) - mw * X(m) * a.mass_factor);
          if (aslot == 1) put(row, X(s + 1) - vol_factor * X(m + 4) * X(m));
          if (type == kHead) {
            T sum = 0.0;
            const Int members = d.get(r, draw::kMembers);
            Int q = d.get(r, draw::kNext);
            for (Int i = 0; i < members && d.has(q); ++i, q = d.get(q, draw::kNext))
              sum += X(d.get(q, draw::kStart) + 1 + aslot);
            put(row, X(m) - sum);
          }
          const Int src_t = vapour ? t.v_t : from_reflux ? rm + 1 : t.l_t;
          const Int src_p = vapour ? t.v_p : from_reflux ? rm + 2 : t.l_p;
          const Int src_h = vapour ? t.v_h : from_reflux ? (b == 1 ? rm + nc + 8 : rm + 3) : t.l_h;
          const Int src_x = vapour ? t.v_y : from_reflux ? rm + 5 : t.l_x;
          put(row, X(m + 1) - X(src_t));
          put(row, X(m + 2) - X(src_p));
          if (b == 1)
            put(row, X(m + nc + 5) - X(src_h));
          else
            put(row, X(m + 3) - X(src_h));
          if (from_reflux)
            put(row, X(m + 4) - X(rm + 4));
          else
            put(row, X(m + 4) - (vapour ? sv.vvol : sv.lvol));
          for (Int i = 1; i <= nc; ++i) put(row, X(m + 4 + i) - X(src_x + i - 1));
        }
        if (b == 1) {
          prop(vapour ? 1 : -1, nc, a.ids, P(m + 5), P(m + 5), X(m + 1), X(m + 2), true);
          // The relative enthalpy was set from the source above; the absolute one is that value
          // plus the reference for the draw's own state.
          put(row, X(m + 3) - (X(m + nc + 5) + (vapour ? a.res2[5] : a.res1[5])));
        }
        r = d.get(r, draw::kNext);
      }
    }

    // Free-water draw of tray n.
    if (water) {
      const Int s = wd_pos, m = s + 1 + aslot, c = t.iwat_m;
      const double one = 1.0;
      // Pure water, so a single fraction of 1. If water is not among the components the weight is
      // 0 and the row drives the mass flow to zero.
      const T mw = iw >= 1 ? T(calls::streammw(1, a.ids + (iw - 1), &one)) : T(0.0);
      put(wdraw_row, X(s) - mw * X(m) * a.mass_factor);
      if (aslot == 1) put(wdraw_row, X(s + 1) - a.lvol_factor * X(m + 4) * X(m));
      put(wdraw_row, X(m) - X(c));
      put(wdraw_row, X(m + 1) - X(c + 1));
      put(wdraw_row, X(m + 2) - X(c + 2));
      if (b == 1)
        put(wdraw_row, X(m + nc + 5) - X(c + 3));
      else
        put(wdraw_row, X(m + 3) - X(c + 3));
      put(wdraw_row, X(m + 4) - sv.wvol);
      for (Int i = 1; i <= nc; ++i) put(wdraw_row, X(m + 4 + i) - (i == iw ? 1.0 : 0.0));
      if (b == 1) put(wdraw_row, X(m + 3) - (X(m + nc + 5) + sv.w6));
      // A water draw writes ss rows, one for each slot of its block, and the blocks follow one
      // another in tray order.
      wd_pos += ss;
      wr = a.wdraws.get(wr, wdraw::kNext);
    }

    // End of tray.
    const Switched sw = step_states(st, lay.lists, n);
    // ea moves on when list A switches on, except when a_index is 2 and the state before was 0:
    // then it keeps its slot. eb and ec follow the same pattern, with the e state in place of the
    // a state.
    if (sw.a_on && !(sw.a_before == 0 && sw.a_index == 2)) ++ea;
    if (sw.b_on && !(sw.e_before_b != 1 && sw.b_index == 2)) ++eb;
    if (sw.c_on && !(sw.e_before_c != -1 && sw.c_index == 2)) ++ec;
    prev_z = z;
    z += ntvarj;
    if (cool_tray == n) ++cool;
    if (heat_tray == n) ++heat;
    // Ties the tray's pressure to the pressure point and sets dp for the next section. With points
    // on trays 1, 11 and 21, tray 11 writes its row, pj becomes 3 and dp becomes the second drop
    // over 21 - 11 = 10 trays. The last point has no section after it.
    if (pj <= a.npres && n == a.pres[pj - 1]) {
      put(pres_row, X(an.pp0 + pj - 1) - X(t.v_p));
      ++pj;
      if (n < ntray && pj <= a.npres)
        sv.dp = X(an.pi0 + pj - 2) / static_cast<double>(a.pres[pj - 1] - a.pres[pj - 2]);
    }
    // Reports where this tray's vapour and liquid flows stand in X, as 1-based slots.
    a.vpos[n - 1] = vm;
    a.lpos[n - 1] = lm;
    prev_l = lm;
  }
}

}  // namespace qrorb::column
