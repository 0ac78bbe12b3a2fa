// The flash blocks a column embeds (flashed feeds, the water-draw tray), through the flash
// block's own pattern routines.
#include "column/sink.h"
#include "column/tray_rows.h"
#include "qrorb/flash.h"

namespace qrorb::column {

namespace {

// Rows and entries of a flash block as the flash block's size routine counts them.
void flash_size(const FeedFlash& f, Int enth_on, Int prop2_on, Int& rows, Int& entries) {
  Int nvar = 0;
  KAV_FLASHNMZ(&f.spcode, f.thermo_opt, &f.col_phase, &f.water_index, &f.murphree, &f.fw_vle, &f.nc, f.comp_list,
               &enth_on, &prop2_on, &nvar, &rows, &entries);
}

}  // namespace

// A plain feed's flash writes into its two balance rows; any other flashed record's flash
// writes only its molar-volume rows, which the size routine counts with the second balance row.
void CountSink::feed_flash(const FeedFlash& f) {
  if (!tally) return;
  Int entries = 0;
  if (f.row_enth > 0) {
    flash_size(f, 1, 1, flash_rows, entries);
  } else {
    flash_size(f, 0, 1, flash_rows, entries);
    entries -= f.water_index > 0 ? 7 : 4;
  }
  feed_flash_entries += entries;
}

// The water tray's second row stands for its flash's enthalpy balance: the tray's count leaves
// its entries to the flash block's count.
void CountSink::water_flash(const TrayArgs& g) {
  entries_ -= kWaterBalanceEntries;
  if (!tally) return;
  const FeedFlash f{g.nc, g.comp_list, g.thermo_opt, g.col_phase, g.water_index, 0, g.fw_vle, g.spcode};
  Int entries = 0;
  flash_size(f, 0, 0, flash_rows, entries);
  water_flash_entries += entries + kWaterBalanceEntries;
}

void ListSink::feed_flash(const FeedFlash& f) {
  external(flash_entry_bound(f.nc), [&](Int& row, Int& count, Int* rows, Int* cols) {
    KAV_FLASHSPR(&f.nc, f.comp_list, f.thermo_opt, &f.col_phase, &f.water_index, &f.murphree, &f.fw_vle, &f.spcode,
                 &f.row_enth, &f.row_prop2, &row, &count, cols, rows, &f.mole, &f.temp, &f.pres, &f.enth, &f.mvol,
                 &f.comp, &f.vfrac);
  });
}

void ListSink::water_flash(const TrayArgs& g) {
  const Int murphree = 0, row_enth = 0, row_prop2 = -1;
  const TraySlots& t = g.t;
  const WaterSlots& w = g.ws;
  external(flash_entry_bound(g.nc), [&](Int& row, Int& count, Int* rows, Int* cols) {
    KAV_FLASHAS(&g.nc, g.comp_list, g.thermo_opt, &g.col_phase, &g.water_index, &murphree, &g.fw_vle, &g.spcode,
                &row_enth, &row_prop2, &row, &count, cols, rows, &w.it_m, &w.it_t, &w.it_p, &w.it_h, &w.it_h, &w.it_z,
                &t.vapf, &g.feff, &w.fv_m, &t.v_t, &t.v_p, &t.v_h, &t.v_h, &t.v_y, &t.v_sum, &t.v_fugc, &w.fl_m,
                &t.l_t, &t.l_p, &t.l_h, &t.l_h, &t.l_x, &t.l_sum, &t.l_fugc, &w.w_m, &w.w_t, &w.w_p, &w.w_h, &w.w_h,
                &w.w_comp, &w.w_frac, &w.w_vp, &w.w_mvapf);
  });
}

}  // namespace qrorb::column
