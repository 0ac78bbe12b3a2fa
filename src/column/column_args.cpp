#include "column/column_rows.h"

namespace qrorb::column {

WaterSlots water_slots(const TraySlots& t, Int nc) {
  WaterSlots w;
  w.it_m = t.itray_m;
  w.it_t = t.itray_m + 1;
  w.it_p = t.itray_m + 2;
  w.it_h = t.itray_m + 3;
  w.it_z = t.itray_m + 4;
  w.fv_m = t.itray_m + nc + 4;
  w.fl_m = t.itray_m + nc + 5;
  w.w_m = t.iwat_m;
  w.w_t = t.iwat_m + 1;
  w.w_p = t.iwat_m + 2;
  w.w_h = t.iwat_m + 3;
  w.w_comp = t.iwat_m + 4;
  w.w_frac = t.iwat_m + 5;
  w.w_vp = t.iwat_m + 6;
  w.w_mvapf = t.iwat_m + 7;
  return w;
}

WalkInput walk_input(const ColumnArgs& c) {
  WalkInput in;
  in.ntray = c.ntray;
  in.col_phase = c.col_phase;
  in.range = c.range;
  in.feeds = c.feeds;
  in.wdraws = c.wdraws;
  in.feed_first = c.feed_heads[1];
  in.water_first = c.wdraw_head[0];
  in.lists = c.lists;
  in.tray_size = c.sz.tray;
  in.wtray_size = c.sz.wtray;
  in.eff_size = c.sz.eff;
  return in;
}

Anchors column_anchors(const ColumnArgs& c) { return anchors(feed_total(c.feeds, c.nfeed), c.opt, c.sz, c.counts); }

}  // namespace qrorb::column
