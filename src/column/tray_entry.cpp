// KAV_TRAY: a thin entry over the equilibrium-tray template.
#include "column/residual_sink.h"
#include "column/tray_residual.h"
#include "qrorb/column_equations.h"

namespace col = qrorb::column;

extern "C" {

// Evaluates the residuals of one equilibrium tray in plain double arithmetic. The argument list is
// packed into a TrayIn record, scalars by value and arrays as the caller's own pointers, and
// tray_residual does the calculation, delivering its results through a sink built on f. The
// efficiency state astate goes in with the record and is copied back to the caller at the end. The
// record lives only for this call, so no pointer is kept after the return.
QRORB_API void KAV_TRAY(double* f, qr_int* irow, const qr_int* ntray, const qr_int* tray, const qr_int* nc,
                        const qr_int* k1, const qr_int* k2, const qr_int* phase, qr_int* astate, const qr_int* estate,
                        const double* ptop, const double* dp, const qr_int* feed_tray, const qr_int* feed_fc,
                        const qr_int* feed_nv, const double* feed, const double* fvap, const double* fliq,
                        const qr_int* vdraw_tray, const double* vd, const qr_int* ldraw_tray, const double* ld,
                        const double* vin, const double* yin, const double* lin, const double* xin,
                        const double* reflux, const double* vapf, const double* veq, const double* hveq,
                        const double* ye, const double* v, const double* tv, const double* pv, const double* hv,
                        const double* y, const double* vsum, const double* vfugc, const double* leq,
                        const double* hleq, const double* xe, const double* l, const double* tl, const double* pl,
                        const double* hl, const double* x, const double* lsum, const double* lfugc,
                        const qr_int* cooler_tray, const double* qc, const qr_int* heater_tray, const double* qh,
                        const double* ea, const double* eb, const double* ec, const double* dtvl, const double* yr,
                        const double* hve, const double* hle, const double* hvo, const double* hlo,
                        const double* phiv, const double* phil, const double* s, const qr_logical* enth_ref,
                        const qr_logical* reflux_flag) {
  col::TrayIn<double> a;
  a.ntray = *ntray, a.n = *tray, a.nc = *nc, a.k1 = *k1, a.k2 = *k2, a.phase = *phase;
  // tray_residual sees this copy of astate, not the caller's variable, so a change of state
  // reaches the caller only through the assignment after the call.
  a.astate = *astate, a.estate = *estate;
  a.ptop = ptop, a.dp = dp;
  a.feed_tray = *feed_tray, a.feed_fc = *feed_fc, a.feed_nv = *feed_nv;
  a.feed = feed, a.fvap = fvap, a.fliq = fliq;
  // Tray numbers are read here on every call and must point to valid integers even when the tray
  // has no draw. The flows vd and ld are passed on unread.
  a.vdraw_tray = *vdraw_tray, a.vd = vd, a.ldraw_tray = *ldraw_tray, a.ld = ld;
  a.vin = vin, a.yin = yin, a.lin = lin, a.xin = xin, a.reflux = reflux;
  a.vapf = vapf, a.veq = veq, a.hveq = hveq, a.ye = ye;
  a.v = v, a.tv = tv, a.pv = pv, a.hv = hv, a.y = y, a.vsum = vsum, a.vfugc = vfugc;
  a.leq = leq, a.hleq = hleq, a.xe = xe;
  a.l = l, a.tl = tl, a.pl = pl, a.hl = hl, a.x = x, a.lsum = lsum, a.lfugc = lfugc;
  a.cooler_tray = *cooler_tray, a.qc = qc, a.heater_tray = *heater_tray, a.qh = qh;
  a.ea = ea, a.eb = eb, a.ec = ec, a.dtvl = dtvl, a.yr = yr;
  a.hve = hve, a.hle = hle, a.hvo = hvo, a.hlo = hlo, a.phiv = phiv, a.phil = phil;
  a.s = *s;
  // Only the lowest bit decides a logical: 1 and -1 both count as true, 0 and 2 as false.
  a.enth_ref = (*enth_ref & 1) != 0;
  a.reflux_flag = (*reflux_flag & 1) != 0;
  col::ResidualSink sink{f};
  col::tray_residual(a, *irow, sink);
  *astate = a.astate;
}

}  // extern "C"
