// The rows of the whole column, section by section, written once for the sizes (counted) and
// the pattern (stored): feeds, top-tray block, vapour, liquid and water draws, pressure profile,
// pumparounds and trays.
#pragma once

#include <algorithm>

#include "column/layout.h"
#include "column/sink.h"
#include "column/tray_rows.h"

namespace qrorb::column {

// The raw pointers are borrowed and must stay valid for the whole of column_rows. A null default
// does not mean that null is accepted: the head arrays are indexed without a test.
struct ColumnArgs {
  Options opt;
  Sizes sz;
  Range range;
  Int spcode = 0, fw_vle = 0, col_phase = 0, water_index = 0, ntray = 0;
  const Int* comp_list = nullptr;
  const Int* thermo_opt = nullptr;
  Records feeds, vdraws, ldraws, wdraws, pas;
  // Element 0 starts the list order, followed by kNext; element 1 starts the tray order, followed
  // by kNextTray. The draws' heads work alike, with kNextTop for the tray order.
  const Int* feed_heads = nullptr;
  const Int* vheads = nullptr;
  const Int* lheads = nullptr;
  const Int* wdraw_head = nullptr;
  Int nfeed = 0;
  Counts counts;
  // This list and duty_trays are read through entry, so they may be null or short; pres_trays is
  // indexed directly and needs all npres entries.
  const Int* tray_list1 = nullptr;
  const Int* duty_trays = nullptr;
  const Int* pres_trays = nullptr;
  Int pa_head = 0;
  EffLists lists;
};

// Running entry count at the end of each section, and the first slot after the last tray.
struct Marks {
  // The counts are cumulative, so a section's size is a difference: feeds 40 and top 65 mean 25
  // entries in the top-tray block. Without that block, top equals feeds.
  Int feeds = 0, top = 0, vdraw = 0, ldraw = 0, wdraw = 0, pres = 0, pa = 0;
  // A variable slot, not an entry count like the others.
  Int end = 0;
};

// Reads tray-ordered list entries no further than their count.
inline Int entry(const Int* list, Int count, Int i) {
  // Trays count from 1, so the 0 returned past the end matches no tray: with the list 1, 4 a third
  // lookup gives 0 and the tray loop finds no further duty.
  return (list != nullptr && i >= 1 && i <= count) ? list[i - 1] : 0;
}

WalkInput walk_input(const ColumnArgs& c);
Anchors column_anchors(const ColumnArgs& c);

// Tray slots as a walk from tray 1 finds them.
inline TraySlots walked_slots(Walk& w, const WalkInput& in, const Anchors& an, Int nc, Int tray) {
  // Tray blocks differ in size with water and efficiency ranges, so a tray's place comes from the
  // walk and not from a multiplication. The Walk keeps its progress between calls, which is why
  // each section makes its own.
  walk_to(w, in, tray);
  return tray_slots(an.t0 + w.offset, nc, w.water_flag, false);
}

// k.row() opens a row and k.add() puts a variable's slot, counted from 1, into it. Counting and
// storing run this same path, so a condition added here reaches both and the sizes keep fitting
// the pattern. The order of the rows is the numbering of the equations and must agree with the
// residual walk.
template <class Sink>
Marks column_rows(const ColumnArgs& c, Sink& k) {
  // y is 1 when draws carry a volume flow, and shifts what follows it. A draw block starting at
  // slot 10 has its mass flow there and its molar flow at 11, or at 12 with the volume flow
  // between them.
  const Int nc = c.opt.nc, y = xslot(c.opt), first = c.range.first, last = c.range.last;
  const bool enth = c.opt.enth_ref, dp = c.opt.feed_dp == 1;
  const Anchors an = column_anchors(c);
  const WalkInput win = walk_input(c);
  const Records& f = c.feeds;
  Marks marks;
  auto add = [&](Int col) { k.add(col); };
  auto row = [&](std::initializer_list<Int> cols) {
    k.row();
    for (Int col : cols) k.add(col);
  };
  // base is one below the first component's slot: base 104 with 1 to 3 names 105, 106 and 107. An
  // empty range adds nothing.
  auto comps = [&](Int base, Int from, Int to) {
    for (Int j = from; j <= to; ++j) k.add(base + j);
  };
  // The molar flow slot of a draw record.
  auto draw_m = [&](const Records& d, Int r) { return d.get(r, draw::kStart) + 1 + y; };

  // 1 feeds, in list order
  {
    Walk w;
    // qp is the duty slot of the pumparound whose return comes next. It moves by one block of five
    // at each return met, so returns must stand in the list in the order of the blocks from pa0.
    Int r = c.feed_heads[0], top_ptr = c.feed_heads[1], pt = 0, qp = an.pa0 + 1;
    for (Int g = 0, m0 = 1; g <= c.nfeed && f.get(r, feed::kTray) != 0; ++g, r = f.get(r, feed::kNext)) {
      // The first record keeps m0 = 1, as the feeds open the variable vector. From m0 a stream
      // holds flow, temperature, pressure, enthalpy, molar volume and then the fractions from m0 +
      // 5. The loop ends at a record with tray 0, and g bounds it should the links run in a
      // circle.
      if (g > 0) m0 = f.get(r, feed::kStart);
      const Int t = f.get(r, feed::kType), fc = f.get(r, feed::kFlash), tray = f.get(r, feed::kTray);
      // top_ptr is the next tray's first feed in tray order, so the pressure slot is looked up
      // once for a tray and shared by the records that follow on it.
      if (r == top_ptr) {
        pt = walked_slots(w, win, an, nc, tray).v_p;
        top_ptr = f.get(r, feed::kNextTray);
      }
      const bool flashed = fc == c.col_phase;
      const bool host = magnitude(t) == kHost, pa_return = magnitude(t) == kPumparound;
      // A flashed feed's flash slots, as the residual walk places them.
      const FeedFlashSlots fs = flashed ? feed_flash_slots(m0, t, c.opt, c.sz) : FeedFlashSlots{};
      const Int ft = fs.tvar, fmv = fs.vvar, vf = fs.var;
      if (t == kHead) {
        // The members are the records that follow the head in list order; each is named by its
        // block's first slot, its molar flow.
        const Int nm = std::max<Int>(0, std::min(f.get(r, feed::kMembers), c.nfeed));
        auto each_member = [&](auto&& emit) {
          for (Int q = f.get(r, feed::kNext), i = 0; i < nm; ++i, q = f.get(q, feed::kNext))
            emit(f.get(q, feed::kStart));
        };
        // The enthalpy and component rows balance flow times property: each member's flow
        // stands beside its property.
        auto products = [&](Int offset) {
          each_member([&](Int m) {
            add(m);
            add(m + offset);
          });
        };
        // Rows of a mixture: total flow, enthalpy, pressure, heat balance, volume and component
        // balances. With members at slots 20 and 40 the heat balance holds m0, m0 + 3, 20, 23, 40
        // and 43.
        k.row();
        add(m0);
        each_member(add);
        row({m0 + 3, vf, fs.venth, fs.lenth});
        row({m0 + 2, pt});
        k.row();
        add(m0);
        add(m0 + 3);
        products(3);
        row({m0 + 4, vf, fs.vmvol, fs.lmvol});
        for (Int i = 1; i <= nc; ++i) {
          k.row();
          add(m0);
          add(m0 + 4 + i);
          products(4 + i);
        }
      } else if (pa_return) {
        const Int q = f.get(r, feed::kPaSs);
        const bool vapour = c.pas.get(q, pa::kDrawPhase) == 1;
        const Int dm = draw_m(vapour ? c.vdraws : c.ldraws, c.pas.get(q, pa::kDrawRec));
        // The return repeats its draw's flow and fractions. The next row ties the duty to flow
        // times enthalpy change: 50 lbmol/h and 1000 Btu/lbmol make 50000 Btu/h.
        row({m0, dm});
        row({m0, m0 + 3, dm + 3, qp});
        row({m0 + 2, pt});
        // A flashed return's enthalpy and second property come from its flash block; any other
        // return's from its own temperature, pressure and composition.
        if (!flashed) {
          for (Int s : {m0 + 3, m0 + 4}) {
            row({s, m0 + 1, m0 + 2});
            comps(m0 + 4, 1, nc);
          }
        } else {
          row({m0 + 3, vf, fs.venth, fs.lenth});
          row({m0 + 4, vf, fs.vmvol, fs.lmvol});
        }
        for (Int i = 1; i <= nc; ++i) row({m0 + 4 + i, dm + 4 + i});
        qp += 5;
      }
      if (flashed) {
        FeedFlash fl{nc,
                     c.comp_list,
                     c.thermo_opt,
                     c.col_phase,
                     f.get(r, feed::kWater),
                     c.opt.flash_eff,
                     c.fw_vle,
                     c.spcode,
                     0,
                     0,
                     m0,
                     ft,
                     pt,
                     m0 + 3,
                     fmv,
                     m0 + 5,
                     vf};
        // A head or a flashed return has its enthalpy and volume rows from above. A host feed has
        // none yet, so two are opened here and their numbers passed on to the flash, which must
        // therefore be called after them.
        if (host) {
          k.row();
          fl.row_enth = k.rows();
          k.row();
          fl.row_prop2 = k.rows();
        }
        k.feed_flash(fl);
      }
      // Feed pressure, pressure drop and tray pressure; a return is left out because its own row
      // already ties it to the tray's pressure.
      if (dp && !pa_return) row({m0 + 2, m0 + nc + 5, walked_slots(w, win, an, nc, tray).v_p});
      if (enth) {
        if (flashed) {
          const Int re = fs.lfugc + nc;  // the feed's, the vapour's and the liquid's: the block's last words
          row({m0 + 3, re});
          comps(m0 + 4, 1, nc);
          row({fs.venth, re + 1});
          comps(fs.vcomp - 1, 1, nc);
          row({fs.lenth, re + 2});
          comps(fs.lcomp - 1, 1, nc);
        } else {
          // The relative enthalpy follows the fractions, or the pressure drop where there is one:
          // with m0 = 1 and nc = 3 the fractions end at 8, the drop takes 9 and the enthalpy 10.
          row({m0 + 3, (dp && !pa_return) ? m0 + nc + 6 : m0 + nc + 5});
          comps(m0 + 4, 1, nc);
        }
      }
    }
    marks.feeds = k.entries();
  }

  // 2 top-tray block
  Walk tw;
  const TraySlots tray1 = walked_slots(tw, win, an, nc, 1);
  if (c.opt.top) {
    // Tray 1's slots are already kept in tray1, since this call moves the same walk on to tray 2.
    const Int l1 = tray1.l_m, v1 = tray1.v_m, l2 = walked_slots(tw, win, an, nc, 2).l_m;
    const bool vd1 = c.vdraws.get(c.vheads[0], draw::kTray) == 1, ld1 = c.ldraws.get(c.lheads[0], draw::kTray) == 1;
    const Int top0 = an.top0, tm = an.topm;
    auto draws_on_1 = [&] {
      if (vd1) add(an.vd0 + 1 + y);
      if (ld1) add(an.ld0 + 1 + y);
    };
    row({top0, tm});
    comps(tm + 4, 1, nc);
    if (y == 1) row({top0 + 1, tm, tm + 4});
    row({tm, l1});
    // The reflux temperature depends on the tray liquid's and on the subcooling in tm + nc + 5.
    row({tm + 1, l1 + 1, tm + nc + 5});
    row({tm + 2, l1 + 2});
    for (Int s : {tm + 3, tm + 4}) {
      row({s, tm + 1, tm + 2});
      comps(tm + 4, 1, nc);
    }
    // The offsets differ by one because a stream has a molar volume before its fractions and a
    // tray phase has not: fractions start at tm + 5 but at l1 + 4.
    for (Int i = 1; i <= nc; ++i) row({tm + 4 + i, l1 + 3 + i});
    // This ratio row and the next name a liquid flow and the products leaving tray 1, so each has
    // three to five entries depending on the draws there.
    row({tm + nc + 6, tm, v1});
    draws_on_1();
    row({tm + nc + 7, l2, v1});
    draws_on_1();
    if (enth) {
      row({tm + 3, tm + nc + 8});
      comps(tm + 4, 1, nc);
    }
  }
  marks.top = k.entries();

  // 3, 4 vapour and liquid draws, in list order
  for (const bool vapour : {true, false}) {
    const Records& d = vapour ? c.vdraws : c.ldraws;
    const Int* heads = vapour ? c.vheads : c.lheads;
    const Int n = vapour ? c.counts.nvdraw : c.counts.nldraw;
    Walk w;
    // As with the feeds, r follows the list and ptr the trays; source slots are looked up where
    // the two meet and reused for the rest of that tray's records.
    Int r = heads[0], ptr = heads[1];
    Int tv = 0, tt = 0, tp = 0;
    bool from_top = false;
    for (Int g = 0; g <= n && d.get(r, draw::kTray) != 0; ++g, r = d.get(r, draw::kNext)) {
      const Int x0 = g == 0 ? (vapour ? an.vd0 : an.ld0) : d.get(r, draw::kStart);
      const Int m = x0 + 1 + y, t = d.get(r, draw::kType), tray = d.get(r, draw::kTray);
      if (r == ptr) {
        ptr = d.get(r, draw::kNextTop);
        // With a top block, tray 1's liquid draw is taken from the reflux stream and not from the
        // tray's liquid, so it shares the reflux's subcooling.
        from_top = !vapour && c.opt.top && tray == 1;
        if (!from_top) {
          walk_to(w, win, tray);
          const TraySlots s = tray_slots(an.t0 + w.offset, nc, w.water_flag, false);
          tv = vapour ? s.v_m : s.l_m;
          // On a water tray the temperature and pressure are those of the entering mixture.
          // Elsewhere the vapour's temperature serves, except for a liquid draw in an efficiency
          // range, where the phases may differ in temperature.
          tt = w.water_flag ? s.itray_m + 1 : (vapour || w.st.e == 0 ? s.v_t : s.l_t);
          tp = w.water_flag ? s.itray_m + 2 : s.v_p;
        } else {
          tv = an.topm;
        }
      }
      // A negative type is a member of a group, and its kNextTop word names the group's head
      // instead of a next tray. The member's mass flow comes from the head's mass and molar flows;
      // its other properties equal the head's.
      if (t < 0) {
        const Int hm = draw_m(d, d.get(r, draw::kNextTop));
        row({x0, m, hm - 1 - y, hm});
        if (y == 1) row({x0 + 1, m, m + 4});
        row({m + 1, hm + 1});
        row({m + 2, hm + 2});
        row({enth ? m + nc + 5 : m + 3, enth ? hm + nc + 5 : hm + 3});
        row({m + 4, hm + 4});
        for (Int i = 1; i <= nc; ++i) row({m + 4 + i, hm + 4 + i});
      } else {
        // The mass flow reads just the components the phase can hold: with nc = 5 and the range 2
        // to 4, 1 to 4 for vapour and 2 to 5 for liquid.
        row({x0, m});
        if (vapour)
          comps(m + 4, 1, last);
        else
          comps(m + 4, first, nc);
        if (y == 1) row({x0 + 1, m, m + 4});
        if (t == kHead) {
          k.row();
          add(m);
          const Int nm = std::max<Int>(0, std::min(d.get(r, draw::kMembers), n));
          for (Int q = d.get(r, draw::kNext), i = 0; i < nm; ++i, q = d.get(q, draw::kNext)) add(draw_m(d, q));
        }
        row({m + 1, tv + 1});
        row({m + 2, tv + 2});
        // With reference enthalpies the draw is matched on the relative value, and a later row
        // links that to m + 3. The reflux keeps its relative enthalpy at nc + 8, behind the
        // subcooling and two ratios.
        if (vapour)
          row({enth ? m + nc + 5 : m + 3, tv + 3});
        else
          row({enth ? m + nc + 5 : m + 3, (enth && from_top) ? tv + nc + 8 : tv + 3});
        if (vapour) {
          row({m + 4, tt, tp});
          comps(tv + 3, 1, last);
        } else if (from_top) {
          row({m + 4, tv + 4});
        } else {
          row({m + 4, tt, tp});
          comps(tv + 3, first, nc);
        }
        const Int shift = from_top ? 4 : 3;
        for (Int i = 1; i <= nc; ++i) row({m + 4 + i, tv + shift + i});
      }
      if (enth) {
        row({m + 3, m + nc + 5});
        comps(m + 4, 1, nc);
      }
    }
    (vapour ? marks.vdraw : marks.ldraw) = k.entries();
  }

  // 5 water draws
  {
    Walk w;
    Int r = c.wdraw_head[0];
    for (Int g = 0; g < c.counts.nwdraw; ++g, r = c.wdraws.get(r, wdraw::kNext)) {
      walk_to(w, win, c.wdraws.get(r, wdraw::kTray));
      // The draw's block is wd0 on each pass, so this section serves one water draw. iw is the
      // free water's own block inside the tray.
      const Int tb = an.t0 + w.offset, iw = tb + 5 * nc + 17, x0 = an.wd0, wm = an.wd0 + 1 + y;
      row({x0, wm});
      if (y == 1) row({x0 + 1, wm, wm + 4});
      row({wm, iw});
      row({wm + 1, iw + 1});
      row({wm + 2, iw + 2});
      row({enth ? wm + nc + 5 : wm + 3, iw + 3});
      row({wm + 4, tb + 1, tb + 2, iw + 4});
      // The fractions are fixed numbers, 1 for water and 0 for the rest, so each row has a single
      // entry.
      for (Int i = 1; i <= nc; ++i) row({wm + 4 + i});
      if (enth) {
        row({wm + 3, wm + nc + 5});
        comps(wm + 4, 1, nc);
      }
    }
    marks.wdraw = k.entries();
  }

  // 6 pressure profile
  {
    Walk w;
    // Starts at 2 because the first point is the top pressure, which gets no row here: two points
    // give one row.
    for (Int i = 2; i <= c.counts.npres; ++i)
      row({an.pp0 + i - 1, walked_slots(w, win, an, nc, c.pres_trays[i - 1]).v_p});
    marks.pres = k.entries();
  }

  // 7 pumparounds, in return order
  {
    // Each block is flow, duty, draw temperature, return temperature and their difference. The
    // duty, s + 1, has no row of its own here; it stands in the return feed's enthalpy row.
    Int q = c.pa_head, s = an.pa0;
    for (Int g = 0; g < c.counts.npa; ++g, s += 5) {
      Int rm = 0, dm = 0;
      if (c.pas.has(q)) {
        if (c.pas.get(q, pa::kDrawTray) == 0) break;
        const bool vapour = c.pas.get(q, pa::kDrawPhase) == 1;
        dm = draw_m(vapour ? c.vdraws : c.ldraws, c.pas.get(q, pa::kDrawRec));
        rm = f.get(c.pas.get(q, pa::kReturnRec), feed::kStart);
        q = c.pas.get(q, pa::kNextReturn);
      }
      row({s, rm});
      row({s + 2, dm + 1});
      row({s + 3, rm + 1});
      row({s + 4, s + 2, s + 3});
    }
    marks.pa = k.entries();
  }

  // 8 trays
  {
    const Int ncd = c.range.count();
    ListStates st = tray1_states(c.lists);
    Int ea = an.ea0, eb = an.eb0, ec = an.ec0, qd = 1, ql = 1, pint = an.pi0, pk = 2;
    Int fr = c.feed_heads[1], vr = c.vheads[1], lr = c.lheads[1], wr = c.wdraw_head[0];
    // z is the slot where the current tray starts and prev_l the liquid flow slot of the tray
    // above; both are carried from pass to pass.
    Int z = an.t0, prev_l = 0;
    for (Int n = 1; n <= c.ntray; ++n) {
      const bool feed_here = f.get(fr, feed::kTray) == n;
      const bool water = c.wdraws.get(wr, wdraw::kTray) == n;
      // x classes the tray's feed: 1 flashed, 3 vapour, -3 liquid, and 2, 4, -4 for the same on
      // the last tray, which has no tray below to send vapour. Vapour joining the rising vapour on
      // a list A tray sets st.a to 2; this must come before tray_block_size, which depends on it.
      Int x = 0;
      const Int fc = f.get(fr, feed::kFlash);
      if (feed_here) {
        if (n == c.ntray) {
          x = fc == c.col_phase ? 2 : fc == 1 ? 4 : fc == -1 ? -4 : 0;
        } else {
          x = fc == c.col_phase ? 1 : fc == 1 ? 3 : fc == -1 ? -3 : 0;
          if ((x == 1 || x == 3) && st.a >= 1 && !water) st.a = 2;
        }
      }
      const bool ext = !water && st.e != 0;
      TrayArgs g;
      g.t = tray_slots(z, nc, water, ext);
      const Int blk = tray_block_size(water, st.e, st.a, c.sz.tray, c.sz.wtray, c.sz.eff, ncd);
      const Int wnext = water ? c.wdraws.get(wr, wdraw::kNext) : wr;
      // The tray below starts after this block, but a water tray puts its entering mixture first,
      // nc + 6 slots. With z = 100, blk = 40 and nc = 3 its vapour flow is at 141, or at 150 on a
      // water tray.
      const Int vin_first = z + blk + (c.wdraws.get(wnext, wdraw::kTray) == n + 1 ? nc + 6 : 0);
      g.ntray = c.ntray;
      g.s = n;
      g.nc = nc;
      g.range = c.range;
      g.col_phase = c.col_phase;
      g.spcode = c.spcode;
      g.water_index = c.water_index;
      g.fw_vle = c.fw_vle;
      g.comp_list = c.comp_list;
      g.thermo_opt = c.thermo_opt;
      g.a = st.a;
      g.e = st.e;
      g.ptop = an.pp0;
      g.pint = pint;
      g.feed = feed_here;
      g.feed_fc = fc;
      g.feed_nv = f.get(fr, feed::kNvars);
      const Int fm = f.get(fr, feed::kStart);
      g.feed_m = fm;
      // A flashed feed brings separate vapour and liquid blocks; any other feed is one stream and
      // both names point at it.
      if (x == 1 || x == 2) {
        const FeedFlashSlots fs = feed_flash_slots(fm, f.get(fr, feed::kType), c.opt, c.sz);
        g.feed_vm = fs.vmole;
        g.feed_lm = fs.lmole;
      } else {
        g.feed_vm = g.feed_lm = fm;
      }
      g.vd = c.vdraws.get(vr, draw::kTray) == n;
      g.ld = c.ldraws.get(lr, draw::kTray) == n;
      g.vdraw_m = draw_m(c.vdraws, vr);
      g.ldraw_m = draw_m(c.ldraws, lr);
      g.vin_m = vin_first + 1;
      g.vin_y = g.vin_m + 4;
      // Tray 1 has no liquid from above, so slot 1 merely fills the fields. Below a top block tray
      // 2 receives the reflux stream, whose fractions start at + 5 and not + 4.
      if (n == 1) {
        g.lin_m = g.lin_x = 1;
      } else if (n == 2 && c.opt.top) {
        g.lin_m = an.topm;
        g.lin_x = an.topm + 5;
      } else {
        g.lin_m = prev_l;
        g.lin_x = prev_l + 4;
      }
      g.top_m = an.topm;
      // In a list B range (e = 1) the equilibrium vapour is separate from the vapour leaving, in
      // list C (e = -1) the liquid is; otherwise the leaving phases are the equilibrium ones.
      g.eqv_m = st.e == 1 ? g.t.eq_m : g.t.v_m;
      g.eqv_h = st.e == 1 ? g.t.eq_h : g.t.v_h;
      g.eqv_y = st.e == 1 ? g.t.eq_y : g.t.v_y;
      g.eql_m = st.e == -1 ? g.t.eq_m : g.t.l_m;
      g.eql_h = st.e == -1 ? g.t.eq_h : g.t.l_h;
      g.eql_x = st.e == -1 ? g.t.eq_y : g.t.l_x;
      g.duty_entry = entry(c.duty_trays, c.counts.nduty, qd);
      g.duty = g.duty_entry == n;
      g.duty_var = an.qd0 + qd - 1;
      const Int list1_entry = entry(c.tray_list1, c.counts.nlist1, ql);
      g.list1 = list1_entry == n;
      g.list1_var = an.ql0 + ql - 1;
      g.ea = ea;
      g.eb = eb;
      g.ec = ec;
      // Where the entering vapour's fractions lie for list A: in the feed on the last tray, in the
      // tray below when no feed vapour joins it, and at the tray's end slots when the two mix.
      if (st.a >= 1 && (x == 2 || x == 4))
        g.ax = g.feed_vm + 5;
      else if (st.a >= 1 && (x == 0 || x == -3))
        g.ax = g.vin_y;
      else
        g.ax = g.t.end;
      g.enth_ref = enth;
      g.top_flag = c.opt.top;
      if (water) {
        g.ws = water_slots(g.t, nc);
        water_tray_rows(g, k);
        k.water_flash(g);
        wr = wnext;
      } else {
        // tray_rows returns the list A state that step_states then works from, so the two calls
        // cannot change places.
        st.a = tray_rows(g, k);
      }
      const Switched sw = step_states(st, c.lists, n);
      // ea starts on the first range's variable, so the list's first switch from off to on leaves
      // it there and later ones move it forward. eb and ec work alike.
      if (sw.a_on && !(sw.a_before == 0 && sw.a_index == 2)) ++ea;
      if (sw.b_on && !(sw.e_before_b != 1 && sw.b_index == 2)) ++eb;
      if (sw.c_on && !(sw.e_before_c != -1 && sw.c_index == 2)) ++ec;
      // Each cursor moves when its tray is reached, so the lists must run from the top down; an
      // entry out of order would never match and would hold back those behind it.
      if (feed_here) fr = f.get(fr, feed::kNextTray);
      if (g.vd) vr = c.vdraws.get(vr, draw::kNextTop);
      if (g.ld) lr = c.ldraws.get(lr, draw::kNextTop);
      if (g.duty) ++qd;
      if (g.list1) ++ql;
      // Past a pressure point the next interval's drop; below the last point the last one's, as
      // the residual walk takes it.
      if (pk <= c.counts.npres && n == c.pres_trays[pk - 1]) {
        // With points at trays 1, 3 and 6, trays 1 to 3 use the first drop and the trays from 4 on
        // the second.
        ++pk;
        if (n < c.ntray && pk <= c.counts.npres) ++pint;
      }
      prev_l = g.t.l_m;
      // blk must equal the slots this tray's rows use, or every later tray would be misplaced.
      z += blk;
    }
    marks.end = z;
  }
  return marks;
}

}  // namespace qrorb::column
