// KAV_COLRES: the arguments turned into the walk's records and pointers, the refusal check, then
// the residual walk on double.
#include "column/colres_entry.h"
#include "column/colres.h"
#include "column/residual_sink.h"
#include "qrorb/column_equations.h"

namespace qrorb::column {

void fill_passive(ColPassive& p, QRORB_COLRES_PARAMS) {
  (void)model, (void)x, (void)f, (void)unused9, (void)unused31, (void)unused40, (void)unused57, (void)model_len;
  (void)res1, (void)res2, (void)phi1, (void)phi2, (void)kval;
  p.ntray = *ntray, p.nc = *nc, p.phase = *phase, p.ids = ids, p.thermo_opt = thermo_opt, p.fw_switch = fw_switch;
  p.word27 = *word27, p.word27_water = *word27_water;
  p.feed_first = *feed_first, p.nfeed = *nfeed;
  p.feeds = Records(const_cast<Int*>(col_feed), feed::kWords, *nfeed);
  p.vheads = vheads, p.lheads = lheads;
  p.vdraws = Records(const_cast<Int*>(vdraw), draw::kWords, *nvdraw);
  p.ldraws = Records(const_cast<Int*>(ldraw), draw::kWords, *nldraw);
  p.wdraws = Records(const_cast<Int*>(col_wdraw), wdraw::kWords, *nwdraw);
  p.pas = Records(const_cast<Int*>(col_pa), pa::kWords, *npa);
  p.nvdraw = *nvdraw, p.nldraw = *nldraw, p.wdraw_first = *wdraw_first, p.nwdraw = *nwdraw, p.npa = *npa;
  p.pres = pres_trays, p.npres = *npres;
  p.heaters = heater_trays, p.nheat = *nheat, p.coolers = cooler_trays, p.ncool = *ncool;
  p.eff_a = eff_a, p.neff_a = *neff_a, p.eff_b = eff_b, p.neff_b = *neff_b, p.eff_c = eff_c, p.neff_c = *neff_c;
  p.vpos = vpos, p.lpos = lpos;
  p.mass_factor = *mass_factor, p.enth_factor = *enth_factor, p.vvol_factor = *vvol_factor;
  p.lvol_factor = *lvol_factor, p.volswitch = *vol_switch;
  p.dslot = dslot, p.feed_dp = *feed_dp, p.gen_opt = gen_opt, p.enth_ref = (*enth_ref & 1) != 0;
  p.unit = *unit, p.ierr = ierr;
}

}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_COLRES(QRORB_COLRES_PARAMS) {
  col::ColIn<double> a;
  col::fill_passive(a, QRORB_COLRES_ARGS);
  if (col::refuse_column(a)) return;
  a.x = x, a.res1 = res1, a.res2 = res2, a.phi1 = phi1, a.phi2 = phi2, a.k = kval;
  col::ResidualSink sink{f};
  col::colres(a, sink);
}

}  // extern "C"
