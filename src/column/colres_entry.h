// The passive part of KAV_COLRES's arguments, shared with its derivative twin's entry.
#pragma once

#include "column/colres_args.h"
#include "qrorb/column_equations.h"

#define QRORB_COLRES_ARGS                                                                                           \
  model, x, f, ntray, nc, ids, thermo_opt, phase, unused9, fw_switch, word27, word27_water, feed_first, col_feed,   \
      nfeed, vheads, vdraw, nvdraw, lheads, ldraw, nldraw, wdraw_first, col_wdraw, nwdraw, pres_trays, npres,       \
      heater_trays, nheat, cooler_trays, ncool, unused31, col_pa, npa, eff_a, neff_a, eff_b, neff_b, eff_c, neff_c, \
      unused40, vpos, lpos, mass_factor, enth_factor, vvol_factor, lvol_factor, vol_switch, res1, res2, phi1, phi2, \
      kval, dslot, feed_dp, gen_opt, enth_ref, unused57, unit, ierr, model_len

namespace qrorb::column {
void fill_passive(ColPassive& p, QRORB_COLRES_PARAMS);
}
