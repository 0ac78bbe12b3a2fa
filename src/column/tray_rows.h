// Rows of one equilibrium tray and of the free-water draw tray, written once for both the
// counts and the patterns (the sink decides).
#pragma once

#include "column/layout.h"
#include "column/sink.h"

namespace qrorb::column {

// Slots of the free-water draw tray beyond the tray block: the ITRAY_M block (feed of the water
// flash) and the water block.
struct WaterSlots {
  Int it_m = 0, it_t = 0, it_p = 0, it_h = 0, it_z = 0, fv_m = 0, fl_m = 0;
  Int w_m = 0, w_t = 0, w_p = 0, w_h = 0, w_comp = 0, w_frac = 0, w_vp = 0, w_mvapf = 0;
};
WaterSlots water_slots(const TraySlots& t, Int nc);

// Everything a tray's rows need: positions, and the conditions the walk found on the tray.
struct TrayArgs {
  Int ntray = 0, s = 0, nc = 0;
  Range range;
  Int col_phase = 0, spcode = 0, water_index = 0, fw_vle = 0;
  const Int* comp_list = nullptr;
  const Int* thermo_opt = nullptr;
  Int a = 0, e = 0;  // list-A and efficiency states
  Int ptop = 0, pint = 0;
  bool feed = false;  // the current feed record is on this tray
  Int feed_fc = 0, feed_nv = 0, feed_m = 0, feed_vm = 0, feed_lm = 0;
  bool vd = false, ld = false;
  Int vdraw_m = 0, ldraw_m = 0;
  Int vin_m = 0, vin_y = 0, lin_m = 0, lin_x = 0, top_m = 0;
  Int eqv_m = 0, eqv_h = 0, eqv_y = 0, eql_m = 0, eql_h = 0, eql_x = 0;
  TraySlots t;    // the tray's own slots (vapf, v_*, l_*)
  WaterSlots ws;  // water-draw tray only
  Int feff = 0;   // flash efficiency slot of the water flash (not read)
  bool duty = false, list1 = false;
  Int duty_entry = 0, duty_var = 0, list1_var = 0;
  Int ea = 0, eb = 0, ec = 0, ax = 0;
  bool enth_ref = false, top_flag = false;

  bool below() const { return s < ntray; }
  bool above() const { return s > 1; }
  bool flashed() const { return feed_fc == col_phase; }
  Int hin() const { return (enth_ref && top_flag && s == 2) ? lin_m + nc + 8 : lin_m + 3; }
};

// Appends the rows of an equilibrium tray; returns the list-A state after the tray (2 -> 1).
template <class Sink>
Int tray_rows(const TrayArgs& g, Sink& k) {
  const Int nc = g.nc, first = g.range.first, last = g.range.last, e = g.e, a = g.a;
  const TraySlots& t = g.t;
  const bool below = g.below(), above = g.above(), feed = g.feed, flashed = feed && g.flashed();
  const Int tf = e == 1 ? t.l_t : t.v_t;
  const Int ev = e == 1 ? g.eb : g.ec;
  auto axj = [&](Int j) { return a == 2 ? g.ax + j - first : g.ax + j - 1; };
  const Int re1 = flashed ? g.feed_m + g.feed_nv - 3 : g.feed_m + g.feed_nv - 1;
  const Int re2 = g.feed_m + g.feed_nv - 2, re3 = g.feed_m + g.feed_nv - 1;
  const Int hin = g.hin();
  auto add = [&](Int c) { k.add(c); };
  auto span = [&](Int base, Int from, Int to) {
    for (Int j = from; j <= to; ++j) k.add(base + j - 1);
  };
  // An enthalpy row: temperature, the tray pressure, enthalpy and the phase's composition range.
  auto enthalpy_row = [&](Int temp, Int h, Int comp, Int from, Int to) {
    k.row();
    add(temp);
    add(t.v_p);
    add(h);
    span(comp, from, to);
  };

  // 1 phase split
  k.row();
  add(t.vapf);
  add(g.eqv_m);
  if (below) add(g.vin_m);
  if (above) add(g.lin_m);
  if (e != 0) add(ev);
  if (feed) add(g.feed_m);
  if (flashed && e != 0) add(e == -1 ? g.feed_lm : g.feed_vm);
  if ((e == 0 || e == -1) && g.vd) add(g.vdraw_m);
  // 2 equilibrium vapour flow
  if (e == 1) {
    k.row();
    add(g.eqv_m);
    add(t.v_m);
    if (g.vd) add(g.vdraw_m);
    add(g.eb);
    if (below) add(g.vin_m);
    if (flashed) add(g.feed_vm);
    if (feed && !flashed && g.feed_fc == 1) add(g.feed_m);
  }
  // 3 energy
  k.row();
  add(t.vapf);
  add(g.eqv_h);
  if (g.s == 1 && g.duty_entry == 1)
    add(g.enth_ref ? g.top_m + nc + 8 : g.top_m + 3);
  else
    add(g.eql_h);
  if (below) {
    add(g.vin_m);
    add(g.vin_m + 3);
  }
  if (above) {
    add(g.lin_m);
    add(hin);
  }
  if (e != 0) add(ev);
  if (feed) {
    add(g.feed_m);
    add(g.enth_ref ? re1 : g.feed_m + 3);
  }
  if (flashed && e == 1) {
    add(g.feed_vm);
    add(g.enth_ref ? re2 : g.feed_vm + 3);
  }
  if (flashed && e == -1) {
    add(g.feed_lm);
    add(g.enth_ref ? re3 : g.feed_lm + 3);
  }
  if (e == 0 && g.duty) add(g.duty_var);
  if (e == 0 && g.list1) add(g.list1_var);
  // 4 pressure
  k.row();
  add(t.v_p);
  if (g.s == 1) {
    add(g.ptop);
  } else {
    add(g.pint);
    add(g.lin_m + 2);
  }
  // 5 vapour enthalpy
  enthalpy_row(tf, g.eqv_h, g.eqv_y, 1, last);
  // 6 actual vapour enthalpy
  if (e == 1) {
    enthalpy_row(t.v_t, t.v_h, t.v_y, 1, last);
  }
  // 7 to 9 equilibrium by component
  for (Int j = 1; j <= first - 1; ++j) {
    k.row();
    add(g.eql_x + j - 1);
  }
  for (Int j = first; j <= last; ++j) {
    k.row();
    add(g.eqv_y + j - 1);
    add(t.v_fugc + j - 1);
    add(g.eql_x + j - 1);
    add(t.l_fugc + j - 1);
    if (a != 0) {
      add(axj(j));
      add(g.ea);
    }
  }
  for (Int j = last + 1; j <= nc; ++j) {
    k.row();
    add(g.eqv_y + j - 1);
  }
  // 10 vapour sum
  k.row();
  add(t.v_sum);
  span(g.eqv_y, 1, last);
  // 11 vapour fugacities
  k.fug({g.spcode, nc, g.comp_list, g.thermo_opt, g.col_phase == -2 ? -2 : 1, tf, t.v_p, g.eqv_y, t.v_fugc});
  // 12, 13 actual vapour composition
  if (e == 1) {
    for (Int j = 1; j <= last; ++j) {
      k.row();
      add(g.eb);
      add(g.eqv_m);
      add(g.eqv_y + j - 1);
      add(t.v_m);
      add(t.v_y + j - 1);
      if (g.vd) add(g.vdraw_m);
      if (below) {
        add(g.vin_m);
        add(g.vin_y + j - 1);
      }
      if (feed && g.feed_fc != -1) {
        add(g.feed_vm);
        add(g.feed_vm + 4 + j);
      }
    }
    for (Int j = last + 1; j <= nc; ++j) {
      k.row();
      add(t.v_y + j - 1);
    }
  }
  // 14 mass
  k.row();
  add(g.eqv_m);
  add(g.eql_m);
  if (below) add(g.vin_m);
  if (above) add(g.lin_m);
  if (e == 0) {
    if (g.vd) add(g.vdraw_m);
    if (g.ld) add(g.ldraw_m);
  } else if (e == 1) {
    if (g.ld) add(g.ldraw_m);
    add(g.eb);
  } else {
    if (g.vd) add(g.vdraw_m);
    add(g.ec);
  }
  if (feed) add(g.feed_m);
  if (flashed && e != 0) add(e == -1 ? g.feed_lm : g.feed_vm);
  // 15 equilibrium liquid flow
  if (e == -1) {
    k.row();
    add(g.eql_m);
    add(t.l_m);
    if (g.ld) add(g.ldraw_m);
    add(g.ec);
    if (above) add(g.lin_m);
    if (flashed) add(g.feed_lm);
    if (feed && !flashed && g.feed_fc == -1) add(g.feed_m);
  }
  // 16 actual energy, or temperature
  k.row();
  if (e != 0) {
    add(t.v_m);
    add(t.v_h);
    add(t.l_m);
    add(t.l_h);
    if (g.vd) add(g.vdraw_m);
    if (g.ld) add(g.ldraw_m);
    if (feed) {
      add(g.feed_m);
      add(g.enth_ref ? re1 : g.feed_m + 3);
    }
    if (below) {
      add(g.vin_m);
      add(g.vin_m + 3);
    }
    if (above) {
      add(g.lin_m);
      add(hin);
    }
    if (g.duty) add(g.duty_var);
    if (g.list1) add(g.list1_var);
  } else {
    add(t.v_t);
    add(t.l_t);
  }
  // 17 pressure
  k.row();
  add(t.v_p);
  add(t.l_p);
  // 18 liquid enthalpy
  enthalpy_row(tf, g.eql_h, g.eql_x, first, nc);
  // 19 actual liquid enthalpy
  if (e == -1) {
    enthalpy_row(t.l_t, t.l_h, t.l_x, first, nc);
  }
  // 20 to 22 component balances
  for (Int j = 1; j <= first - 1; ++j) {
    k.row();
    add(t.vapf);
    add(g.eqv_y + j - 1);
    if (below) {
      add(g.vin_m);
      add(g.vin_y + j - 1);
    }
    if (above) add(g.lin_m);
    if (e != 0) add(ev);
    if (feed) add(g.feed_m);
    if (e != 0 && flashed) {
      add(g.feed_vm);
      add(g.feed_vm + 4 + j);
      if (e == -1) add(g.feed_lm);
    } else if (feed) {
      add(g.feed_m + 4 + j);
    }
  }
  for (Int j = first; j <= last; ++j) {
    k.row();
    add(t.vapf);
    add(g.eqv_y + j - 1);
    add(g.eql_x + j - 1);
    if (above) {
      add(g.lin_m);
      add(g.lin_x + j - 1);
    }
    if (below) {
      add(g.vin_m);
      add(g.vin_y + j - 1);
    }
    if (e != 0) add(ev);
    if (feed) {
      add(g.feed_m);
      add(g.feed_m + 4 + j);
    }
    if (flashed && e == 1) {
      add(g.feed_vm);
      add(g.feed_vm + 4 + j);
    }
    if (flashed && e == -1) {
      add(g.feed_lm);
      add(g.feed_lm + 4 + j);
    }
  }
  for (Int j = last + 1; j <= nc; ++j) {
    k.row();
    add(t.vapf);
    add(g.eql_x + j - 1);
    if (above) {
      add(g.lin_m);
      add(g.lin_x + j - 1);
    }
    if (below) add(g.vin_m);
    if (e != 0) add(ev);
    if (feed) add(g.feed_m);
    if (e != 0 && flashed) {
      add(g.feed_lm);
      add(g.feed_lm + 4 + j);
      if (e == 1) add(g.feed_vm);
    } else if (feed) {
      add(g.feed_m + 4 + j);
    }
  }
  // 23 liquid sum
  k.row();
  add(t.l_sum);
  span(g.eql_x, first, nc);
  // 24 liquid fugacities
  k.fug({g.spcode, nc, g.comp_list, g.thermo_opt, -1, tf, t.v_p, g.eql_x, t.l_fugc});
  // 25, 26 actual liquid composition
  if (e == -1) {
    for (Int j = 1; j <= first - 1; ++j) {
      k.row();
      add(t.l_x + j - 1);
    }
    for (Int j = first; j <= nc; ++j) {
      k.row();
      add(g.ec);
      add(g.eql_m);
      add(g.eql_x + j - 1);
      add(t.l_m);
      add(t.l_x + j - 1);
      if (g.ld) add(g.ldraw_m);
      if (above) {
        add(g.lin_m);
        add(g.lin_x + j - 1);
      }
      if (feed && g.feed_fc != 1) {
        add(g.feed_lm);
        add(g.feed_lm + 4 + j);
      }
    }
  }
  // 27 sums
  k.row();
  add(t.v_sum);
  add(t.l_sum);
  // 28 temperature difference
  if (e != 0) {
    k.row();
    add(t.dtvl);
    add(t.v_t);
    add(t.l_t);
  }
  // 29 list-A mixing
  if (a == 2) {
    for (Int j = first; j <= last; ++j) {
      k.row();
      add(axj(j));
      add(g.feed_vm);
      add(g.feed_vm + 4 + j);
      add(g.vin_m);
      add(g.vin_y + j - 1);
    }
    return 1;
  }
  return a;
}

// Appends the rows of the free-water draw tray (not its flash block).
template <class Sink>
void water_tray_rows(const TrayArgs& g, Sink& k) {
  const Int nc = g.nc, first = g.range.first, last = g.range.last;
  const TraySlots& t = g.t;
  const WaterSlots& ws = g.ws;
  const Int it_m = ws.it_m, it_h = ws.it_h, it_p = ws.it_p, it_z = ws.it_z;
  const bool below = g.below(), above = g.above(), feed = g.feed;
  auto add = [&](Int c) { k.add(c); };
  k.row();
  add(it_m);
  if (below) add(g.vin_m);
  if (above) add(g.lin_m);
  if (feed) add(g.feed_m);
  // the water flash's enthalpy balance
  k.row();
  for (Int c : {it_h, t.vapf, t.v_h, t.l_h, ws.w_h, ws.w_frac, ws.w_mvapf}) add(c);
  k.row();
  add(it_p);
  if (g.s == 1) {
    add(g.ptop);
  } else {
    add(g.pint);
    add(g.lin_m + 2);
  }
  k.row();
  add(it_m);
  add(it_h);
  if (below) {
    add(g.vin_m);
    add(g.vin_m + 3);
  }
  if (above) {
    add(g.lin_m);
    add(g.hin());
  }
  if (feed) {
    // With base-relative enthalpies the row reads the feed's relative enthalpy: word c - 2 of a
    // feed flashed on entry, word c of any other.
    add(g.feed_m);
    add(g.enth_ref ? g.feed_m + g.feed_nv - (g.flashed() ? 3 : 1) : g.feed_m + 3);
  }
  if (g.duty) add(g.duty_var);
  if (g.list1) add(g.list1_var);
  for (Int j = 1; j <= nc; ++j) {
    k.row();
    add(it_m);
    add(it_z + j - 1);
    if (below && j <= last) {
      add(g.vin_m);
      add(g.vin_y + j - 1);
    }
    if (above && j >= first) {
      add(g.lin_m);
      add(g.lin_x + j - 1);
    }
    if (feed) {
      add(g.feed_m);
      add(g.feed_m + 4 + j);
    }
  }
  k.row();
  add(ws.fv_m);
  add(t.v_m);
  if (g.vd) add(g.vdraw_m);
  k.row();
  add(ws.fl_m);
  add(t.l_m);
  if (g.ld) add(g.ldraw_m);
}

// Entries of the water tray's second row, which stands for its flash's enthalpy balance.
inline constexpr Int kWaterBalanceEntries = 7;

}  // namespace qrorb::column
