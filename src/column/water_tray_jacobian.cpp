// Hand-coded Jacobian of the free-water draw tray: the tray's own rows in the order of its
// pattern (water_tray_rows in tray_rows.h), then the flash block's values through KAV_FLASHJAC,
// which also fills the seven places of the flash's enthalpy row left after the mixing row.
#include "column/tray_rows.h"
#include "qrorb/column.h"
#include "qrorb/flash.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

extern "C" QRORB_API void KAV_WTRAYJAC(
    double* values, qr_int* row, qr_int* count, const qr_int* ntray, const qr_int* tray, const void* unused6,
    const void* /*unused7*/, const qr_int* nc, qr_int* first, qr_int* last, const qr_int* col_phase,
    const qr_int* water_index, const qr_logical* ideal, const double* /*ptop*/, const double* /*dp*/,
    const qr_int* feed_tray, const double* feed, const qr_int* feed_fc, const qr_int* feed_nv,
    const qr_int* vdraw_tray, const double* /*vd*/, const qr_int* ldraw_tray, const double* /*ld*/, const double* vin,
    const double* vin_y, const double* lin, const double* lin_x, const double* m, const double* t, const double* p,
    const double* h, const double* z, const double* vf, const double* lf, const void* /*unused35*/,
    const double* vapf, const double* /*v*/, const double* tv, const double* pv, const double* hv, const double* y,
    const double* vsum, const double* vfugc, const double* /*l*/, const double* tl, const double* pl,
    const double* hl, const double* x, const double* lsum, const double* lfugc, const double* w1, const double* w2,
    const double* w3, const double* w4, const double* w5, const double* w6, const double* w7, const double* w8,
    const qr_int* cooler_tray, const double* /*qc*/, const qr_int* heater_tray, const double* /*qh*/,
    const double* lmvol, const double* d_lmvol, const double* vmvol, const double* d_vmvol, const double* lenth,
    const double* d_lenth, const double* venth, const double* d_venth, const double* lphi, const double* d_lphi,
    const double* vphi, const double* d_vphi, const double* wenth, const double* d_wenth, const double* wmvol,
    const double* d_wmvol, const double* wkval, const double* d_wkval, const qr_logical* water_in_liq,
    const double* s_arg, const qr_logical* enth_ref_arg, const qr_logical* reflux_arg, const qr_int* unit,
    qr_int* ierr) {
  const qr_int n = *tray, ncomp = *nc, k1 = *first, k2 = *last;
  const bool below = n<*ntray, above = n> 1, feed_here = *feed_tray == n;
  const bool enth_ref = qrorb::text::is_true(*enth_ref_arg), reflux_flag = qrorb::text::is_true(*reflux_arg);
  const double s = *s_arg;
  const qr_int r0 = *row;
  qr_int pos = *count;
  auto put = [&](double value) { values[pos++] = value; };

  // Values of the inflows, read only for the streams the tray has.
  const double vin_m = below ? vin[0] : 0.0, hvin = below ? vin[3] : 0.0;
  const double lin_m = above ? lin[0] : 0.0;
  // The liquid inflow's enthalpy and the feed's as the residual reads them: base-relative
  // enthalpies take the reflux block's own word below a condenser, and the feed's relative
  // enthalpy (word c - 2 when the feed is flashed on entry, else word c).
  const double hlin = !above ? 0.0 : (enth_ref && reflux_flag && n == 2) ? lin[ncomp + 8] : lin[3];
  double fm = 0.0, hf = 0.0;
  if (feed_here) {
    const qr_int c = *feed_nv, cp = *feed_fc == *col_phase ? c - 2 : c;
    fm = feed[0];
    hf = enth_ref ? feed[cp - 1] : feed[3];
  }

  // Mixing row.
  put(1.0);
  if (below) put(-1.0);
  if (above) put(-1.0);
  if (feed_here) put(-1.0);
  // The flash block's enthalpy row: seven places, filled by the flash Jacobian. Without a water
  // component it writes four of them; the row does not depend on the other three then.
  const qr_int enth_at = pos, row_enth = r0 + 2;
  for (qr_int k = 0; k < qrorb::column::kWaterBalanceEntries; ++k) put(0.0);
  // Pressure row.
  put(1.0);
  if (n == 1) {
    put(-1.0);
  } else {
    put(-1.0);
    put(-1.0);
  }
  // Energy row: S (M H - HIN) + QC - QH.
  put(s * *h);
  put(s * *m);
  if (below) {
    put(-s * hvin);
    put(-s * vin_m);
  }
  if (above) {
    put(-s * hlin);
    put(-s * lin_m);
  }
  if (feed_here) {
    put(-s * hf);
    put(-s * fm);
  }
  if (*cooler_tray == n) put(1.0);
  if (*heater_tray == n) put(-1.0);
  // Component balances: z(i) M - f(i).
  for (qr_int i = 1; i <= ncomp; ++i) {
    const std::size_t j = static_cast<std::size_t>(i - 1);
    put(z[j]);
    put(*m);
    if (below && i <= k2) {
      put(-vin_y[j]);
      put(-vin_m);
    }
    if (above && i >= k1) {
      put(-lin_x[j]);
      put(-lin_m);
    }
    if (feed_here) {
      put(-feed[5 + j]);
      put(-fm);
    }
  }
  // Flash products against the tray's leaving streams.
  put(1.0);
  put(-1.0);
  if (*vdraw_tray == n) put(-1.0);
  put(1.0);
  put(-1.0);
  if (*ldraw_tray == n) put(-1.0);
  *row = r0 + ncomp + 6;
  *count = pos;

  // Pressures in "PSIA" for the flash block, and the slope of that conversion.
  static const char kPsia[] = "PSIA";
  char default_name[16];
  qr_int psia = 0, internal = 0, lookup_errors = 0;
  KAV_EUCINDEX(kPsia, &psia, &lookup_errors, 4);
  KAV_EUCDEF(kPsia, default_name, &internal, &lookup_errors, 4, 16);
  double pc = *p, pvc = *pv, plc = *pl, w3c = *w3, w7c = *w7, zero_c = 0.0, slope = 1.0;
  if (*water_index >= 1) {
    const double zero = 0.0, one = 1.0;
    double one_c = 1.0;
    KAV_EUCX(&internal, &psia, p, &pc, ierr);
    KAV_EUCX(&internal, &psia, pv, &pvc, ierr);
    KAV_EUCX(&internal, &psia, pl, &plc, ierr);
    KAV_EUCX(&internal, &psia, w3, &w3c, ierr);
    KAV_EUCX(&internal, &psia, w7, &w7c, ierr);
    KAV_EUCX(&internal, &psia, &zero, &zero_c, ierr);
    KAV_EUCX(&internal, &psia, &one, &one_c, ierr);
    slope = one_c - zero_c;
  }
  ++*row;
  const qr_int fug_form = qrorb::text::is_true(*ideal) ? 1 : -1;
  const qr_int no_row = 0, murphree = 0, fw_vle = 0;
  const qr_logical yes = -1;
  KAV_FLASHJAC(nc, first, last, water_index, &row_enth, &enth_at, &no_row, &no_row, row, water_in_liq, &yes,
               &fug_form, values, unused6, count, m, t, &pc, h, h, z, vapf, vf, tv, &pvc, hv, hv, y, vsum, vfugc, lf,
               tl, &plc, hl, hl, x, lsum, lfugc, w1, w2, &w3c, w4, w4, w5, w6, &w7c, w8, lmvol, d_lmvol, vmvol,
               d_vmvol, lenth, d_lenth, venth, d_venth, lphi, d_lphi, vphi, d_vphi, wenth, d_wenth, wmvol, d_wmvol,
               wkval, d_wkval, &murphree, &fw_vle, &slope, &zero_c, unit, ierr);
}
