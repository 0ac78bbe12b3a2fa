/*
 * Prepares what the column walk needs before it can run: variable positions, list forms and the
 * row at which each section starts, all derived from the passive arguments. The row offsets must
 * agree with the rows the walk really stores, so a row added there needs a matching change here.
 * The same arguments can first be put through a layout check that reports a refusal and counts it
 * as an error. The rest are helpers: a bound on the slots read ahead of the trays and a trace
 * print of a feed flash's positions.
 */
#include "column/colres_args.h"

#include <algorithm>
#include <string>
#include <vector>

#include "column/layout_check.h"
#include "framework/box.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"

namespace qrorb::column {

ColLayout colres_layout(const ColPassive& a) {
  ColLayout l;
  KAV_WATERNDX(&a.nc, a.ids, &l.iw);
  l.opt.nc = a.nc;
  l.opt.feed_dp = a.feed_dp;
  l.opt.draw_xvar = a.volswitch;
  l.opt.enth_ref = a.enth_ref;
  // A condenser tray is recognised by the first cooler standing on tray 1; with no cooler list
  // there is no reflux block.
  l.opt.top = a.coolers != nullptr && a.coolers[0] == 1;
  l.opt.flash_eff = a.gen_opt[GEN_OPT_FLASH_EFF];
  l.reflux = l.opt.top;
  l.sz = block_sizes(l.opt);
  Counts c;
  c.nvdraw = a.nvdraw, c.nldraw = a.nldraw, c.nwdraw = a.nwdraw, c.npres = a.npres;
  c.nduty = a.ncool, c.nlist1 = a.nheat, c.npa = a.npa;
  c.neff_a = a.neff_a, c.neff_b = a.neff_b, c.neff_c = a.neff_c;
  Int rf = 0;
  // The feed rows are summed from the counts stored in the records, not worked out again, so each
  // count must match what the walk writes for that feed.
  for (Int k = 1; k <= a.nfeed; ++k) rf += a.feeds.get(k, feed::kResCount);
  l.an = anchors(feed_total(a.feeds, a.nfeed), l.opt, l.sz, c);
  follow_placed_draws(l.an, a.vdraws, a.vheads);
  l.lists = {tray_list(a.eff_a, a.neff_a), tray_list(a.eff_b, a.neff_b), tray_list(a.eff_c, a.neff_c)};
  const Int aslot = xslot(l.opt), b = a.enth_ref ? 1 : 0, s = a.nc + 6 + aslot + b;
  l.rows_feeds = rf;
  // Each total is the last row of its section and so the start value of the next counter. With nc
  // = 3, aslot = 0 and b = 1 the reflux block adds 12 rows.
  l.rows_reflux = l.rows_feeds + (l.reflux ? a.nc + 8 + aslot + b : 0);
  // The walk writes s - 1 rows for a plain draw and s for a head, whose extra row sums its
  // members' flows; vheads[3] supplies the difference.
  l.rows_vdraw = l.rows_reflux + (s - 1) * a.nvdraw + a.vheads[3];
  l.rows_ldraw = l.rows_vdraw + (s - 1) * a.nldraw + a.lheads[3];
  l.rows_wdraw = l.rows_ldraw + s * a.nwdraw;
  l.rows_pres = l.rows_wdraw + a.npres - 1;
  l.rows_pa = l.rows_pres + 4 * a.npa;
  return l;
}

namespace {

void refuse(const ColPassive& a, const Refusal& r) {
  std::vector<std::string> text = {"  The column equations cannot be evaluated:"};
  text.insert(text.end(), r.why.begin(), r.why.end());
  if (!r.record.empty()) text.push_back("  Record : " + r.record);
  box::framed(a.unit, box::kError, text);
  ++*a.ierr;
}

}  // namespace

// Draw blocks need not lie in one run before the trays, so the records are searched one by one.
// Start plus length is one past a block's last slot, which is harmless for an upper bound. A
// negative variable count is taken as 0.
Int last_before_trays(const ColPassive& a, const ColLayout& lay) {
  Int last = lay.an.t0 - 1;
  for (Int k = 1; a.feeds.has(k); ++k)
    last = std::max(last, a.feeds.get(k, feed::kStart) + std::max<Int>(a.feeds.get(k, feed::kNvars), 0));
  for (const Records& d : {a.vdraws, a.ldraws})
    for (Int k = 1; d.has(k); ++k) last = std::max(last, d.get(k, draw::kStart) + lay.sz.draw);
  return last;
}

bool refuse_column(const ColPassive& a) {
  LayoutView v;
  v.ntray = a.ntray, v.nc = a.nc, v.col_phase = a.phase;
  v.range = comp_range(a.nc, a.gen_opt[GEN_OPT_SPARSITY], a.thermo_opt);
  v.feeds = a.feeds, v.vdraws = a.vdraws, v.ldraws = a.ldraws, v.wdraws = a.wdraws, v.pas = a.pas;
  v.nfeed = a.nfeed, v.nvdraw = a.nvdraw, v.nldraw = a.nldraw, v.nwdraw = a.nwdraw, v.npa = a.npa;
  v.pres = a.pres, v.npres = a.npres;
  v.duty = {a.coolers, a.ncool}, v.list1 = {a.heaters, a.nheat};
  v.lists = {tray_list(a.eff_a, a.neff_a), tray_list(a.eff_b, a.neff_b), tray_list(a.eff_c, a.neff_c)};
  v.enth_ref = a.enth_ref;
  if (a.nwdraw == 1) KAV_WATERNDX(&a.nc, a.ids, &v.water);
  const Refusal r = column_refusal(v);
  if (r.refused()) refuse(a, r);
  // True means the reasons have been printed and *a.ierr has been raised by one.
  return r.refused();
}

void feed_dump(Int unit, Int n, Int f, const FeedFlashSlots& s, Int w) {
  auto line = [&](const char* label, Int v) { box::line(unit, std::string(label) + std::to_string(v)); };
  line("N = ", n);
  line("IXFEED = ", f);
  line("IFL_TVAR = ", s.tvar);
  line("IFL_VVAR = ", s.vvar);
  line("IFL_VAR = ", s.var);
  line("IFL_VAPF    = ", s.var);
  line("IFL_VMOLE   = ", s.vmole);
  line("IFL_VTEMP   = ", s.vtemp);
  line("IFL_VPRES   = ", s.vpres);
  line("IFL_VENTH   = ", s.venth);
  line("IFL_VMVOL   = ", s.vmvol);
  line("IFL_VCOMP   = ", s.vcomp);
  line("IFL_VSUM    = ", s.vsum);
  line("IFL_VFUGC   = ", s.vfugc);
  line("IFL_LMOLE   = ", s.lmole);
  line("IFL_LTEMP   = ", s.ltemp);
  line("IFL_LPRES   = ", s.lpres);
  line("IFL_LENTH   = ", s.lenth);
  line("IFL_LMVOL   = ", s.lmvol);
  line("IFL_LCOMP   = ", s.lcomp);
  line("IFL_LSUM    = ", s.lsum);
  line("IFL_LFUGC   = ", s.lfugc);
  const char* const water[9] = {"IFL_WMOLE   = ", "IFL_WTEMP   = ", "IFL_WPRES   = ",
                                "IFL_WENTH   = ", "IFL_WMVOL   = ", "IFL_WCOMP   = ",
                                "IFL_WFRAC   = ", "IFL_WVP     = ", "IFL_MVAPF   = "};
  // The nine water positions are consecutive: w = 200 prints 200 to 208. A w of 0 means no water
  // phase has been placed, and zeros are printed.
  for (Int i = 0; i < 9; ++i) line(water[i], w == 0 ? 0 : w + i);
}

}  // namespace qrorb::column
