#include "column/layout.h"

#include <algorithm>

#include "qrorb/option_words.h"

namespace qrorb::column {

Sizes block_sizes(const Options& o) {
  const Int x = o.enth_ref ? 1 : 0;
  const Int dp = o.feed_dp == 1 ? 1 : 0;
  const Int y = xslot(o);
  Sizes s;
  s.feed = o.nc + 5 + dp + x;
  s.steam = 6 + dp + x;
  s.flash = 4 * o.nc + 13 + (o.flash_eff == 1 ? 1 : 0) + 2 * x;
  s.steam_flash = 17 + 2 * x;
  s.top = o.top ? o.nc + 9 + x + y : 0;
  s.draw = o.nc + 6 + x + y;
  s.tray = 4 * o.nc + 11;
  s.wtray = 5 * o.nc + 25;
  s.eff = o.nc + 3;
  // A flashed feed's flash follows its own slots (and the pressure-drop slot); its relative
  // enthalpies, the feed's among them, are the block's last three words.
  s.flash_off = o.nc + 5 + dp;
  return s;
}

Range comp_range(Int nc, Int spcode, const Int* thermo_opt) {
  if (spcode == 3 || thermo_opt == nullptr) return {1, nc};
  return {thermo_opt[THERMO_OPT_DIST_FIRST - 1], thermo_opt[THERMO_OPT_DIST_LAST - 1]};
}

Range bounded_range(Int nc, const Int* gen_opt, const Int* thermo_opt) {
  Range r = comp_range(nc, gen_opt[GEN_OPT_SPARSITY], thermo_opt);
  r.first = std::clamp<Int>(r.first, 1, std::max<Int>(nc, 0) + 1);
  r.last = std::clamp<Int>(r.last, 0, std::max<Int>(nc, 0));
  return r;
}

Anchors anchors(Int feed_total, const Options& o, const Sizes& s, const Counts& c) {
  Anchors a;
  const Int y = xslot(o);
  a.f = feed_total;
  a.top0 = a.f + 1;
  a.topm = a.f + 2 + y;
  a.vd0 = a.f + 1 + (o.top ? s.top : 0);
  a.ld0 = a.vd0 + c.nvdraw * s.draw;
  a.wd0 = a.ld0 + c.nldraw * s.draw;
  a.pp0 = a.wd0 + c.nwdraw * s.draw;
  a.pi0 = a.pp0 + c.npres;
  a.qd0 = a.pp0 + 2 * c.npres - 1;
  a.ql0 = a.qd0 + c.nduty;
  a.pa0 = a.ql0 + c.nlist1;
  a.ea0 = a.pa0 + 5 * c.npa;
  a.eb0 = a.ea0 + c.neff_a;
  a.ec0 = a.eb0 + c.neff_b;
  a.t0 = a.ec0 + c.neff_c;
  return a;
}

void follow_placed_draws(Anchors& a, const Records& vdraws, const Int* vheads) {
  const Int placed = vdraws.get(vheads[0], draw::kStart);
  if (placed == 0 || placed == a.vd0) return;
  const Int d = placed - a.vd0;
  for (Int* p : {&a.vd0, &a.ld0, &a.wd0, &a.pp0, &a.pi0, &a.qd0, &a.ql0, &a.pa0, &a.ea0, &a.eb0, &a.ec0, &a.t0})
    *p += d;
}

Int feed_total(const Records& feeds, Int nfeed) {
  Int f = 0;
  for (Int k = 1; k <= nfeed && feeds.has(k); ++k) f += feeds.get(k, feed::kNvars);
  return f;
}

TraySlots tray_slots(Int first, Int nc, bool water, bool eff_ext) {
  TraySlots t;
  if (water) t.itray_m = first;
  const Int v = water ? first + nc + 6 : first;
  t.vapf = v;
  t.v_m = v + 1;
  t.v_t = v + 2;
  t.v_p = v + 3;
  t.v_h = v + 4;
  t.v_y = v + 5;
  t.v_sum = v + nc + 5;
  t.v_fugc = v + nc + 6;
  t.l_m = v + 2 * nc + 6;
  t.l_t = v + 2 * nc + 7;
  t.l_p = v + 2 * nc + 8;
  t.l_h = v + 2 * nc + 9;
  t.l_x = v + 2 * nc + 10;
  t.l_sum = v + 3 * nc + 10;
  t.l_fugc = v + 3 * nc + 11;
  t.end = v + 4 * nc + 11;
  if (water) {
    t.iwat_m = t.end;
    t.end += 8;
  } else if (eff_ext) {
    t.eq_m = v + 4 * nc + 11;
    t.eq_h = v + 4 * nc + 12;
    t.eq_y = v + 4 * nc + 13;
    t.dtvl = v + 5 * nc + 13;
    t.end = v + 5 * nc + 14;
  }
  return t;
}

FeedFlashSlots feed_flash_slots(Int f, Int type, const Options& o, const Sizes& s) {
  FeedFlashSlots k;
  const Int nc = o.nc;
  if (magnitude(type) == kHost) {
    k.tvar = f + s.flash_off;
    k.vvar = k.tvar + 1;
    k.var = k.tvar + 2;
  } else {
    k.tvar = f + 1;
    k.vvar = f + 4;
    k.var = f + s.flash_off - (o.feed_dp == 1 && magnitude(type) == kPumparound ? 1 : 0);
  }
  k.eff = k.var + (o.flash_eff == 1 ? 1 : 0);
  k.vmole = k.eff + 1;
  k.vtemp = k.vmole + 1, k.vpres = k.vmole + 2, k.venth = k.vmole + 3, k.vmvol = k.vmole + 4;
  k.vcomp = k.vmole + 5, k.vsum = k.vmole + nc + 5, k.vfugc = k.vmole + nc + 6;
  k.lmole = k.vmole + 2 * nc + 6;
  k.ltemp = k.lmole + 1, k.lpres = k.lmole + 2, k.lenth = k.lmole + 3, k.lmvol = k.lmole + 4;
  k.lcomp = k.lmole + 5, k.lsum = k.lmole + nc + 5, k.lfugc = k.lmole + nc + 6;
  k.wmole = k.lsum + nc + 1;
  return k;
}

ListStates tray1_states(const EffLists& l) {
  ListStates s;
  s.a = l.a.at(1) > 0 ? 1 : 0;
  s.e = l.c.at(1) > 0 ? -1 : (l.b.at(1) > 0 ? 1 : 0);
  s.ia = s.ib = s.ic = 1;
  return s;
}

Switched step_states(ListStates& s, const EffLists& l, Int n) {
  Switched w;
  w.a_before = s.a;
  auto matches = [n](Int entry) { return entry == n + 1 || entry == -(n + 1); };
  if (const Int v = l.a.at(s.ia + 1); matches(v)) {
    ++s.ia;
    s.a = v > 0 ? 1 : 0;
    w.a_on = v > 0;
    w.a_index = s.ia;
  }
  w.e_before_b = s.e;
  if (const Int v = l.b.at(s.ib + 1); matches(v)) {
    ++s.ib;
    s.e = v > 0 ? 1 : 0;
    w.b_on = v > 0;
    w.b_index = s.ib;
  }
  w.e_before_c = s.e;
  if (const Int v = l.c.at(s.ic + 1); matches(v)) {
    ++s.ic;
    if (v > 0)
      s.e = -1;
    else if (s.e == -1)
      s.e = 0;
    w.c_on = v > 0;
    w.c_index = s.ic;
  }
  return w;
}

void walk_to(Walk& w, const WalkInput& in, Int target) {
  if (w.cur == 1) {
    w.offset = 0;
    w.st = tray1_states(in.lists);
    w.feed = in.feed_first;
    w.water = in.water_first;
  }
  for (Int i = w.cur; i < target && i <= in.ntray; ++i) {
    if (w.st.a == 2) w.st.a = 1;
    const bool feed_here = in.feeds.get(w.feed, feed::kTray) == i;
    if (in.wdraws.get(w.water, wdraw::kTray) == i) {
      w.offset += in.wtray_size;
      if (feed_here) w.feed = in.feeds.get(w.feed, feed::kNextTray);
      w.water = in.wdraws.get(w.water, wdraw::kNext);
    } else {
      w.offset += in.tray_size;
      if (feed_here) {
        if (i != in.ntray && raises_list_a(in.feeds.get(w.feed, feed::kFlash), in.col_phase) && w.st.a > 0) {
          w.st.a = 2;
          w.offset += in.range.count();
        }
        w.feed = in.feeds.get(w.feed, feed::kNextTray);
      }
      if (w.st.e != 0) w.offset += in.eff_size;
    }
    step_states(w.st, in.lists, i);
  }
  // The size of the target's own block: a list-A extension left by the tray before belongs to
  // that tray, and the target's own feed decides its extension.
  if (in.wdraws.get(w.water, wdraw::kTray) == target) {
    w.water_flag = true;
    w.blksize = in.wtray_size;
  } else {
    w.water_flag = false;
    w.blksize = in.tray_size + (w.st.e != 0 ? in.eff_size : 0);
    const bool feed_here = in.feeds.get(w.feed, feed::kTray) == target;
    if (feed_here && target != in.ntray && w.st.a > 0 &&
        raises_list_a(in.feeds.get(w.feed, feed::kFlash), in.col_phase))
      w.blksize += in.range.count();
  }
  w.cur = target;
}

}  // namespace qrorb::column
