// Column sizes: variables from the layout, equations and nonzeros by counting the rows the
// pattern writes.
#include <algorithm>

#include "column/column_rows.h"
#include "qrorb/column.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

struct CountInput {
  Int nc;
  const Int* thermo_opt;
  Int col_phase, water_index, ntray;
  const Int *feed_heads, *nfeed, *col_feed, *vdraw_heads, *nvdraw, *vdraw, *ldraw_heads, *nldraw, *ldraw;
  const Int *wdraw_head, *nwdraw, *col_wdraw, *tray_list1, *ntray_list1, *duty_trays, *nduty, *npa;
  const Int *pres_trays, *npres, *eff_a, *neff_a, *eff_b, *neff_b, *eff_c, *neff_c, *feed_dp, *draw_xvar;
  const Int* gen_opt;
  Int enth_ref;
  const Int* comp_list;
};

ColumnArgs count_args(const CountInput& i) {
  ColumnArgs c;
  c.opt.nc = i.nc;
  c.opt.feed_dp = *i.feed_dp;
  c.opt.draw_xvar = *i.draw_xvar;
  c.opt.enth_ref = text::is_true(i.enth_ref);
  c.opt.top = i.duty_trays[0] == 1;
  c.opt.flash_eff = i.gen_opt[GEN_OPT_FLASH_EFF];
  c.sz = block_sizes(c.opt);
  c.range = bounded_range(i.nc, i.gen_opt, i.thermo_opt);
  c.spcode = i.gen_opt[GEN_OPT_SPARSITY];
  c.fw_vle = i.gen_opt[GEN_OPT_FREE_WATER_VLE];
  c.col_phase = i.col_phase;
  c.water_index = i.water_index;
  c.ntray = i.ntray;
  c.comp_list = i.comp_list;
  c.thermo_opt = i.thermo_opt;
  c.feeds = open_records(i.col_feed, feed::kWords);
  c.vdraws = open_records(i.vdraw, draw::kWords);
  c.ldraws = open_records(i.ldraw, draw::kWords);
  c.wdraws = open_records(i.col_wdraw, wdraw::kWords);
  c.feed_heads = i.feed_heads;
  c.vheads = i.vdraw_heads;
  c.lheads = i.ldraw_heads;
  c.wdraw_head = i.wdraw_head;
  c.nfeed = *i.nfeed;
  c.counts = {*i.nvdraw,      *i.nldraw, *i.nwdraw, *i.npres,  *i.nduty,
              *i.ntray_list1, *i.npa,    *i.neff_a, *i.neff_b, *i.neff_c};
  c.tray_list1 = i.tray_list1;
  c.duty_trays = i.duty_trays;
  c.pres_trays = i.pres_trays;
  c.lists = {tray_list(i.eff_a, *i.neff_a), tray_list(i.eff_b, *i.neff_b), tray_list(i.eff_c, *i.neff_c)};
  return c;
}

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_COLNZ(const qr_int* nc, const qr_int* thermo_opt, const qr_int* col_phase,
                         const qr_int* water_index, const qr_int* ntray, const qr_int* feed_heads,
                         const qr_int* nfeed, const qr_int* col_feed, const qr_int* vdraw_heads, const qr_int* nvdraw,
                         const qr_int* vdraw, const qr_int* ldraw_heads, const qr_int* nldraw, const qr_int* ldraw,
                         const qr_int* wdraw_head, const qr_int* nwdraw, const qr_int* col_wdraw,
                         const qr_int* tray_list1, const qr_int* ntray_list1, const qr_int* duty_trays,
                         const qr_int* nduty, const qr_int* npa, const qr_int* pres_trays, const qr_int* npres,
                         const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b,
                         const qr_int* eff_c, const qr_int* neff_c, const qr_int* /*feed_opt2*/,
                         const qr_int* feed_dp, const qr_int* draw_xvar, qr_int* nnz, qr_int* nz_feeds,
                         qr_int* nz_zero, qr_int* nz_top, qr_int* nz_vdraw, qr_int* nz_ldraw, qr_int* nz_pres,
                         qr_int* nz_wdraw, qr_int* nz_pa, const qr_int* gen_opt, const qr_logical* enth_ref,
                         const qr_int* /*unused*/) {
  const col::ColumnArgs c = col::count_args(
      {*nc,         thermo_opt, *col_phase,  *water_index, *ntray,     feed_heads, nfeed,     col_feed,  vdraw_heads,
       nvdraw,      vdraw,      ldraw_heads, nldraw,       ldraw,      wdraw_head, nwdraw,    col_wdraw, tray_list1,
       ntray_list1, duty_trays, nduty,       npa,          pres_trays, npres,      eff_a,     neff_a,    eff_b,
       neff_b,      eff_c,      neff_c,      feed_dp,      draw_xvar,  gen_opt,    *enth_ref, nullptr});
  col::CountSink k;
  const col::Marks m = col::column_rows(c, k);
  *nnz = k.entries();
  *nz_feeds = m.feeds;
  *nz_zero = 0;
  *nz_top = m.top;
  *nz_vdraw = m.vdraw;
  *nz_ldraw = m.ldraw;
  *nz_wdraw = m.wdraw;
  *nz_pres = m.pres;
  *nz_pa = m.pa;
}

QRORB_API void KAV_COLNMZ(const qr_int* nc, const qr_int* comp_list, const qr_int* thermo_opt,
                          const qr_int* col_phase, const qr_int* water_index, const qr_int* ntray,
                          const qr_int* feed_heads, const qr_int* col_feed, const qr_int* nfeed,
                          const qr_int* vdraw_heads, const qr_int* vdraw, const qr_int* nvdraw,
                          const qr_int* ldraw_heads, const qr_int* ldraw, const qr_int* nldraw,
                          const qr_int* wdraw_head, const qr_int* col_wdraw, const qr_int* nwdraw,
                          const qr_int* tray_list1, const qr_int* ntray_list1, const qr_int* duty_trays,
                          const qr_int* nduty, const qr_int* pres_trays, const qr_int* npres, const qr_int* npa,
                          const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b,
                          const qr_int* eff_c, const qr_int* neff_c, const qr_int* /*feed_opt2*/,
                          const qr_int* feed_dp, const qr_int* draw_xvar, qr_int* nvar, qr_int* neq, qr_int* nnz,
                          qr_int* nz_feeds, qr_int* nz_zero, qr_int* nz_top, qr_int* nz_vdraw, qr_int* nz_ldraw,
                          qr_int* nz_pres, qr_int* nz_wdraw, qr_int* nz_pa, const qr_int* gen_opt,
                          const qr_logical* enth_ref, const qr_int* /*unused48*/) {
  const col::ColumnArgs c = col::count_args(
      {*nc,         thermo_opt, *col_phase,  *water_index, *ntray,     feed_heads, nfeed,     col_feed,  vdraw_heads,
       nvdraw,      vdraw,      ldraw_heads, nldraw,       ldraw,      wdraw_head, nwdraw,    col_wdraw, tray_list1,
       ntray_list1, duty_trays, nduty,       npa,          pres_trays, npres,      eff_a,     neff_a,    eff_b,
       neff_b,      eff_c,      neff_c,      feed_dp,      draw_xvar,  gen_opt,    *enth_ref, comp_list});
  col::CountSink k;
  k.tally = true;
  const col::Marks m = col::column_rows(c, k);
  // The feed flashes are written inside the feed section: every mark after it moves with them.
  const qr_int moved = k.feed_flash_entries;
  *nvar = m.end - 1;
  *neq = k.rows() + k.flash_rows;
  *nnz = k.entries() + k.feed_flash_entries + k.water_flash_entries;
  *nz_feeds = m.feeds + moved;
  *nz_zero = 0;
  *nz_top = m.top + moved;
  *nz_vdraw = m.vdraw + moved;
  *nz_ldraw = m.ldraw + moved;
  *nz_wdraw = m.wdraw + moved;
  *nz_pres = m.pres + moved;
  *nz_pa = m.pa + moved;
}

QRORB_API void KAV_TRAYNZ(qr_int* nnz, const qr_int* col_phase, const qr_int* ntray, const qr_int* tray,
                          const qr_int* nc, const qr_int* thermo_opt, const qr_int* first, const qr_int* last,
                          const qr_int* gen_opt, qr_int* astate, const qr_int* estate, const qr_int* /*flag*/,
                          const qr_int* feed_rec, const qr_int* feed_fc, const qr_int* vdraw_rec,
                          const qr_int* ldraw_rec, const qr_int* wdraw_rec, const qr_int* duty_entry,
                          const qr_int* list1_entry) {
  col::TrayArgs g;
  const qr_int s = *tray;
  g.ntray = *ntray;
  g.s = s;
  g.nc = *nc;
  g.range = {std::clamp<qr_int>(*first, 1, std::max<qr_int>(*nc, 0) + 1),
             std::clamp<qr_int>(*last, 0, std::max<qr_int>(*nc, 0))};
  g.col_phase = *col_phase;
  g.spcode = gen_opt[GEN_OPT_SPARSITY];
  g.thermo_opt = thermo_opt;
  g.a = *astate;
  g.e = *estate;
  g.feed = feed_rec[0] == s;
  g.feed_fc = *feed_fc;
  g.vd = vdraw_rec[0] == s;
  g.ld = ldraw_rec[0] == s;
  g.duty_entry = *duty_entry;
  g.duty = *duty_entry == s;
  g.list1 = *list1_entry == s;
  col::CountSink k;
  if (wdraw_rec[0] == s) {
    col::water_tray_rows(g, k);
    k.water_flash(g);
  } else {
    *astate = col::tray_rows(g, k);
  }
  *nnz += k.entries();
}

}  // extern "C"
