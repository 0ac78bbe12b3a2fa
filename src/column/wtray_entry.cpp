// KAV_WTRAY: a thin entry over the free-water draw tray's template, as the column driver runs it.
#include "column/residual_sink.h"
#include "column/wtray_residual.h"
#include "qrorb/column_equations.h"

namespace col = qrorb::column;

extern "C" {

QRORB_API void KAV_WTRAY(
    double* f, qr_int* irow, const qr_int* ntray, const qr_int* tray, const qr_int* nc, qr_int* k1, qr_int* k2,
    const qr_int* phase, const qr_int* water_index, const qr_int* gen_opt, const double* ptop, const double* dp,
    const qr_int* feed_tray, const double* feed, const qr_int* feed_fc, const qr_int* feed_nv,
    const qr_int* vdraw_tray, const double* vd, const qr_int* ldraw_tray, const double* ld, const double* vin,
    const double* yin, const double* lin, const double* xin, const double* m, const double* t, const double* p,
    const double* h, const double* z, const double* vf, const double* lf, const double*, const double* vapf,
    const double* v, const double* tv, const double* pv, const double* hv, const double* y, const double* vsum,
    const double* vfugc, const double* l, const double* tl, const double* pl, const double* hl, const double* x,
    const double* lsum, const double* lfugc, const double* w1, const double* w2, const double* w3, const double* w4,
    const double* w5, const double* w6, const double* w7, const double* w8, const qr_int* cooler_tray,
    const double* qc, const qr_int* heater_tray, const double* qh, const double* hve, const double* hle,
    const double* hwe, const double* phi2, const double* phi1, const double* kw, const qr_logical* fw_switch,
    const double* s, const qr_logical* enth_ref, const qr_logical* reflux_flag, const qr_int* unit, qr_int* ierr) {
  // The template reads the water block as one array; the host passes its words one by one.
  const double water[8] = {*w1, *w2, *w3, *w4, *w5, *w6, *w7, *w8};
  col::WTrayIn<double> a;
  a.ntray = *ntray, a.n = *tray, a.nc = *nc, a.phase = *phase, a.iw = *water_index, a.k1 = k1, a.k2 = k2;
  a.gen_opt = gen_opt, a.ptop = ptop, a.dp = dp;
  a.feed_tray = *feed_tray, a.feed_fc = *feed_fc, a.feed_nv = *feed_nv, a.feed = feed;
  a.vdraw_tray = *vdraw_tray, a.vd = vd, a.ldraw_tray = *ldraw_tray, a.ld = ld;
  a.vin = vin, a.yin = yin, a.lin = lin, a.xin = xin;
  a.m = m, a.t = t, a.p = p, a.h = h, a.z = z, a.vf = vf, a.lf = lf;
  a.vapf = vapf;
  a.v = v, a.tv = tv, a.pv = pv, a.hv = hv, a.y = y, a.vsum = vsum, a.vfugc = vfugc;
  a.l = l, a.tl = tl, a.pl = pl, a.hl = hl, a.x = x, a.lsum = lsum, a.lfugc = lfugc;
  a.water = water;
  a.cooler_tray = *cooler_tray, a.qc = qc, a.heater_tray = *heater_tray, a.qh = qh;
  a.hve = hve, a.hle = hle, a.hwe = hwe, a.phi2 = phi2, a.phi1 = phi1, a.kw = kw;
  a.water_in_liq = (*fw_switch & 1) != 0;
  a.s = *s;
  a.enth_ref = (*enth_ref & 1) != 0;
  a.reflux_flag = (*reflux_flag & 1) != 0;
  a.msg_unit = *unit, a.ierr = ierr;
  col::ResidualSink sink{f};
  col::wtray_residual(a, *irow, sink);
}

}  // extern "C"
