// Hand-coded Jacobian of one equilibrium tray: the partial derivatives of the tray's rows, appended
// in the order in which the tray's pattern emits its entries (tray_rows in tray_rows.h).
//
// The inflow quantities of the equilibrium stage (the flashed inflow F, its enthalpy HS, the
// component inflows f(i) and the bypassed inflows) are sums of flow (times enthalpy or mole
// fraction) terms, each with a coefficient 1, EV, EL or a difference of them. Each is kept with
// its partial derivatives by the inflow variables (Lin), so that every entry of a row is the row's
// coefficient of F times dF/dq minus the inflow's derivative by q, for whichever variable q the
// pattern names there.
#include <array>

#include "qrorb/column.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {
namespace {

using Int = std::int64_t;

// The inflow variables. A feed that is not flashed has no vapour and liquid blocks of its own (the
// labels point at the feed block), so its flows and compositions are the feed's: kFv and kFl then
// stand for kFm, kYf and kXf for kZ (see Feed::fv etc.).
enum Var : int { kVin, kLin, kFm, kFv, kFl, kEff, kHvin, kHlin, kHf, kHfv, kHfl, kYin, kXin, kZ, kYf, kXf, kVars };

// A value and its partial derivatives by the inflow variables.
struct Lin {
  double v = 0.0;
  std::array<double, kVars> d{};
  // coef * a, the coefficient depending on the list's efficiency with slope dcoef.
  void flow(double coef, double dcoef, Var a, double av) {
    v += coef * av;
    d[a] += coef;
    d[kEff] += dcoef * av;
  }
  // coef * a * b.
  void product(double coef, double dcoef, Var a, double av, Var b, double bv) {
    v += coef * av * bv;
    d[a] += coef * bv;
    d[b] += coef * av;
    d[kEff] += dcoef * av * bv;
  }
};

// Where a part of the feed enters: the vapour inflow, the liquid inflow, or F directly.
enum Bucket { kToVapour, kToLiquid, kDirect };

struct Piece {
  Bucket to;
  double sign;
  Var flow, enth;
  double fv, hv;
};

// Values read from the tray's arguments.
struct Tray {
  Int ntray = 0, n = 0, nc = 0, k1 = 1, k2 = 0, e = 0, a = 0;
  bool below = false, above = false, feed = false, flashed = false, vd = false, ld = false, ideal = false;
  Int fc = 0;
  double ev = 1.0, el = 1.0, dev = 0.0, del = 0.0;
  double vin = 0, hvin = 0, lin = 0, hlin = 0;
  double fm = 0, hf = 0, fv = 0, hfv = 0, fl = 0, hfl = 0;
  const double *vin_y = nullptr, *lin_x = nullptr, *z = nullptr, *yf = nullptr, *xf = nullptr;
  Var fv_var = kFm, fl_var = kFm, yf_var = kZ, xf_var = kZ;
};

// The parts of the feed and the inflow bucket each enters, as the tray's set-up splits it.
int feed_pieces(const Tray& t, std::array<Piece, 3>& p) {
  if (!t.feed) return 0;
  if (t.e == 0) {
    p[0] = {kDirect, 1.0, kFm, kHf, t.fm, t.hf};
    return 1;
  }
  if (t.flashed && t.e == 1) {
    p[0] = {kToVapour, 1.0, kFv, kHfv, t.fv, t.hfv};
    p[1] = {kToLiquid, 1.0, kFm, kHf, t.fm, t.hf};
    p[2] = {kToLiquid, -1.0, kFv, kHfv, t.fv, t.hfv};
    return 3;
  }
  if (t.flashed) {
    p[0] = {kToLiquid, 1.0, kFl, kHfl, t.fl, t.hfl};
    p[1] = {kToVapour, 1.0, kFm, kHf, t.fm, t.hf};
    p[2] = {kToVapour, -1.0, kFl, kHfl, t.fl, t.hfl};
    return 3;
  }
  if (t.fc == 1) {
    p[0] = {kToVapour, 1.0, kFm, kHf, t.fm, t.hf};
    return 1;
  }
  if (t.fc == -1) {
    p[0] = {kToLiquid, 1.0, kFm, kHf, t.fm, t.hf};
    return 1;
  }
  return 0;  // any other phase code adds nothing under a list
}

// F, HS and the vapour and liquid inflows VI and LI with the feed added.
struct Inflow {
  Lin f, hs, vi, li;
};

Inflow inflow(const Tray& t) {
  Inflow r;
  if (t.below) {
    r.f.flow(t.ev, t.dev, kVin, t.vin);
    r.hs.product(t.ev, t.dev, kVin, t.vin, kHvin, t.hvin);
    r.vi.flow(1.0, 0.0, kVin, t.vin);
  }
  if (t.above) {
    r.f.flow(t.el, t.del, kLin, t.lin);
    r.hs.product(t.el, t.del, kLin, t.lin, kHlin, t.hlin);
    r.li.flow(1.0, 0.0, kLin, t.lin);
  }
  std::array<Piece, 3> pieces{};
  const int np = feed_pieces(t, pieces);
  for (int k = 0; k < np; ++k) {
    const Piece& p = pieces[static_cast<std::size_t>(k)];
    const double c = p.to == kToVapour ? t.ev : p.to == kToLiquid ? t.el : 1.0;
    const double dc = p.to == kToVapour ? t.dev : p.to == kToLiquid ? t.del : 0.0;
    r.f.flow(p.sign * c, p.sign * dc, p.flow, p.fv);
    r.hs.product(p.sign * c, p.sign * dc, p.flow, p.fv, p.enth, p.hv);
    if (p.to == kToVapour) r.vi.flow(p.sign, 0.0, p.flow, p.fv);
    if (p.to == kToLiquid) r.li.flow(p.sign, 0.0, p.flow, p.fv);
  }
  return r;
}

// The component inflow f(i) of the equilibrium stage.
Lin component_inflow(const Tray& t, Int i) {
  Lin f;
  const std::size_t j = static_cast<std::size_t>(i - 1);
  const bool light = i<t.k1, heavy = i> t.k2;
  if (t.below && !heavy) f.product(t.ev, t.dev, kVin, t.vin, kYin, t.vin_y[j]);
  if (t.above && !light) f.product(t.el, t.del, kLin, t.lin, kXin, t.lin_x[j]);
  if (!t.feed) return f;
  if (t.e == 0) {
    f.product(1.0, 0.0, kFm, t.fm, kZ, t.z[j]);
  } else if (t.flashed && t.e == 1) {
    if (light) f.product(t.ev, t.dev, kFv, t.fv, kYf, t.yf[j]);
    if (!light && !heavy) {
      f.product(1.0, 0.0, kFm, t.fm, kZ, t.z[j]);
      f.product(-(1.0 - t.ev), t.dev, kFv, t.fv, kYf, t.yf[j]);
    }
    if (heavy) f.product(1.0, 0.0, kFl, t.fl, kXf, t.xf[j]);
  } else if (t.flashed) {
    if (light) f.product(1.0, 0.0, kFv, t.fv, kYf, t.yf[j]);
    if (!light && !heavy) {
      f.product(1.0, 0.0, kFm, t.fm, kZ, t.z[j]);
      f.product(-(1.0 - t.el), t.del, kFl, t.fl, kXf, t.xf[j]);
    }
    if (heavy) f.product(t.el, t.del, kFl, t.fl, kXf, t.xf[j]);
  } else if (t.fc == 1) {
    f.product(t.ev, t.dev, kFm, t.fm, kZ, t.z[j]);
  } else if (t.fc == -1) {
    f.product(t.el, t.del, kFm, t.fm, kZ, t.z[j]);
  }
  return f;
}

// Appends values at the value count.
class Values {
 public:
  Values(double* out, Int& count) : out_(out), count_(count) {}
  void put(double v) { out_[count_++] = v; }
  void put_range(const double* d, Int from, Int to, double sign) {
    for (Int j = from; j <= to; ++j) put(sign * d[j - 1]);
  }

 private:
  double* out_;
  Int& count_;
};

}  // namespace
}  // namespace qrorb::column

namespace col = qrorb::column;

extern "C" QRORB_API void KAV_TRAYJAC(
    double* values, qr_int* row, qr_int* count, const qr_int* ntray, const qr_int* tray, const void* /*unused6*/,
    const qr_int* nc, const qr_int* first, const qr_int* last, const qr_int* col_phase, const void* /*unused11*/,
    const qr_logical* ideal, qr_int* astate, const qr_int* estate, const double* /*ptop*/, const double* /*dp*/,
    const double* d_dp, const qr_int* feed_tray, const qr_int* feed_fc, const qr_int* feed_nv, const double* feed,
    const double* feed_v, const double* feed_l, const qr_int* vdraw_tray, const double* vd, const qr_int* ldraw_tray,
    const double* ld, const double* vin, const double* vin_y, const double* lin, const double* lin_x,
    const double* reflux, const double* vapf, const double* veq, const double* hveq, const double* ye,
    const double* v, const double* /*tv*/, const double* /*pv*/, const double* hv, const double* y,
    const double* /*vsum*/, const double* vfugc, const double* leq, const double* hleq, const double* xe,
    const double* l, const double* /*tl*/, const double* /*pl*/, const double* hl, const double* x,
    const double* /*lsum*/, const double* lfugc, const qr_int* cooler_tray, const double* /*qc*/,
    const qr_int* heater_tray, const double* /*qh*/, const double* ea, const double* eb, const double* ec,
    const double* /*dtvl*/, const double* yr, const double* /*hve*/, const double* d_hve, const double* /*hle*/,
    const double* d_hle, const double* /*hvo*/, const double* d_hvo, const double* /*hlo*/, const double* d_hlo,
    const double* /*phiv*/, const double* d_phiv, const double* /*phil*/, const double* d_phil, const double* s_arg,
    const qr_logical* enth_ref_arg, const qr_logical* reflux_arg) {
  using col::Lin;
  col::Tray t;
  const qr_int n = *tray, ncomp = *nc, k1 = *first, k2 = *last, e = *estate, a = *astate;
  const bool enth_ref = qrorb::text::is_true(*enth_ref_arg), reflux_flag = qrorb::text::is_true(*reflux_arg);
  t.ntray = *ntray;
  t.n = n;
  t.nc = ncomp;
  t.k1 = k1;
  t.k2 = k2;
  t.e = e;
  t.a = a;
  t.below = n < *ntray;
  t.above = n > 1;
  t.feed = *feed_tray == n;
  t.fc = *feed_fc;
  t.flashed = t.feed && t.fc == *col_phase;
  t.vd = *vdraw_tray == n;
  t.ld = *ldraw_tray == n;
  t.ideal = qrorb::text::is_true(*ideal);
  if (e > 0) {
    t.ev = *eb;
    t.dev = 1.0;
  } else if (e < 0) {
    t.el = *ec;
    t.del = 1.0;
  }
  // Blocks of absent streams are dummies: read only what the tray has.
  if (t.below) {
    t.vin = vin[0];
    t.hvin = vin[3];
  }
  t.vin_y = vin_y;
  if (t.above) {
    t.lin = lin[0];
    // Below a condenser with the reflux block, base-relative enthalpies read the block's own word.
    t.hlin = (enth_ref && reflux_flag && n == 2) ? lin[ncomp + 8] : lin[3];
  }
  t.lin_x = lin_x;
  t.z = feed + 5;
  t.yf = feed_v + 5;
  t.xf = feed_l + 5;
  if (t.feed) {
    const qr_int c = *feed_nv, cp = t.flashed ? c - 2 : c;  // c' of the feed block
    t.fm = feed[0];
    t.hf = enth_ref ? feed[cp - 1] : feed[3];
    t.fv = feed_v[0];
    t.hfv = enth_ref ? feed[cp] : feed_v[3];
    t.fl = feed_l[0];
    t.hfl = enth_ref ? feed[cp + 1] : feed_l[3];
  }
  if (t.flashed) {
    t.fv_var = col::kFv;
    t.fl_var = col::kFl;
    t.yf_var = col::kYf;
    t.xf_var = col::kXf;
  }

  const col::Inflow in = col::inflow(t);
  const Lin& f = in.f;
  const double s = *s_arg, vp = *vapf, va = 1.0 - vp;
  const double vt = *v + (t.vd ? *vd : 0.0), lt = *l + (t.ld ? *ld : 0.0);
  const double ev = t.ev, el = t.el;
  const qr_int nd = ncomp + 2;  // length of one derivative record
  qr_int pos = *count;
  col::Values out(values, pos);
  auto put = [&](double value) { out.put(value); };
  // The feed's entries of a row whose value by variable q is fn(q): the molar flow, then the
  // flashed feed's vapour or liquid flow under a list.
  auto feed_flows = [&](auto&& fn) {
    if (!t.feed) return;
    put(fn(col::kFm));
    if (t.flashed && e != 0) put(fn(e == -1 ? col::kFl : col::kFv));
  };

  // 1 phase split: VE - VAPF * F
  put(-f.v);
  put(1.0);
  if (t.below) put(-vp * f.d[col::kVin]);
  if (t.above) put(-vp * f.d[col::kLin]);
  if (e != 0) put(-vp * f.d[col::kEff]);
  feed_flows([&](col::Var q) { return -vp * f.d[q]; });
  if (e != 1 && t.vd) put(1.0);
  // 2 vapour bypass: VOUT - VT
  if (e == 1) {
    put(1.0);
    put(-1.0);
    if (t.vd) put(-1.0);
    put(-in.vi.v);
    if (t.below) put((1.0 - ev) * in.vi.d[col::kVin]);
    if (t.flashed) put((1.0 - ev) * in.vi.d[col::kFv]);
    if (t.feed && !t.flashed && t.fc == 1) put((1.0 - ev) * in.vi.d[col::kFm]);
  }
  // 3 energy of the equilibrium stage
  {
    const bool condenser = n == 1 && *cooler_tray == 1;
    const double hlx = condenser ? (enth_ref ? reflux[ncomp + 8] : reflux[3]) : *hleq;
    const double h = vp * *hveq + va * hlx;
    const Lin& hs = in.hs;
    auto by = [&](col::Var q) { return s * (h * f.d[q] - hs.d[q]); };
    put(s * f.v * (*hveq - hlx));
    put(s * vp * f.v);
    put(s * va * f.v);
    if (t.below) {
      put(by(col::kVin));
      put(by(col::kHvin));
    }
    if (t.above) {
      put(by(col::kLin));
      put(by(col::kHlin));
    }
    if (e != 0) put(by(col::kEff));
    if (t.feed) {
      put(by(col::kFm));
      put(by(col::kHf));
    }
    if (t.flashed && e == 1) {
      put(by(col::kFv));
      put(by(col::kHfv));
    }
    if (t.flashed && e == -1) {
      put(by(col::kFl));
      put(by(col::kHfl));
    }
    if (e == 0 && *cooler_tray == n) put(1.0);
    if (e == 0 && *heater_tray == n) put(-1.0);
  }
  // 4 pressure
  put(1.0);
  if (n == 1) {
    put(-1.0);
  } else {
    put(-*d_dp);
    put(-1.0);
  }
  // 5 equilibrium vapour enthalpy; 6 leaving vapour enthalpy (list B)
  put(-d_hve[ncomp]);
  put(-d_hve[ncomp + 1]);
  put(1.0);
  out.put_range(d_hve, 1, k2, -1.0);
  if (e == 1) {
    put(-d_hvo[k2]);
    put(-d_hvo[k2 + 1]);
    put(1.0);
    out.put_range(d_hvo, 1, k2, -1.0);
  }
  // 7 to 9 equilibrium, component by component
  for (qr_int i = 1; i < k1; ++i) put(1.0);
  for (qr_int i = k1; i <= k2; ++i) {
    const std::size_t j = static_cast<std::size_t>(i - 1);
    if (a == 0) {
      put(vfugc[j]);
      put(ye[j]);
      put(-lfugc[j]);
      put(-xe[j]);
    } else {
      const double r = a == 2 ? yr[i - k1] : yr[j], eff = *ea;
      put(-vfugc[j]);
      put(r - eff * r - ye[j]);
      put(eff * lfugc[j]);
      put(eff * xe[j]);
      put(vfugc[j] * (1.0 - eff));
      put(xe[j] * lfugc[j] - r * vfugc[j]);
    }
  }
  for (qr_int i = k2 + 1; i <= ncomp; ++i) put(1.0);
  // 10 vapour sum
  put(1.0);
  for (qr_int i = 1; i <= k2; ++i) put(-1.0);
  // 11 vapour fugacity coefficients
  for (qr_int i = 1; i <= ncomp; ++i) {
    if (i < k1 || i > k2) {
      put(-1.0);
      continue;
    }
    put(1.0);
    if (t.ideal) continue;
    const double* rec = d_phiv + (i - 1) * nd;
    put(-rec[ncomp]);
    put(-rec[ncomp + 1]);
    out.put_range(rec, 1, k2, -1.0);
  }
  // 12 leaving vapour composition (list B)
  if (e == 1) {
    const double vout = *veq + (1.0 - ev) * in.vi.v;
    for (qr_int i = 1; i <= k2; ++i) {
      const std::size_t j = static_cast<std::size_t>(i - 1);
      Lin vin_i;
      if (t.below) vin_i.product(1.0, 0.0, col::kVin, t.vin, col::kYin, vin_y[j]);
      if (t.feed && t.fc != -1) vin_i.product(1.0, 0.0, t.fv_var, t.fv, t.yf_var, t.yf[j]);
      auto by = [&](col::Var q) { return (1.0 - ev) * (vin_i.d[q] - y[j] * in.vi.d[q]); };
      put(in.vi.v * y[j] - vin_i.v);
      put(ye[j] - y[j]);
      put(*veq);
      put(0.0);
      put(-vout);
      if (t.vd) put(0.0);
      if (t.below) {
        put(by(col::kVin));
        put(by(col::kYin));
      }
      if (t.feed && t.fc != -1) {
        put(by(t.fv_var));
        put(by(t.yf_var));
      }
    }
    for (qr_int i = k2 + 1; i <= ncomp; ++i) put(1.0);
  }
  // 13 mass of the equilibrium stage: LE + VE - F
  put(1.0);
  put(1.0);
  if (t.below) put(-f.d[col::kVin]);
  if (t.above) put(-f.d[col::kLin]);
  if (e == 0) {
    if (t.vd) put(1.0);
    if (t.ld) put(1.0);
  } else if (e == 1) {
    if (t.ld) put(1.0);
    put(-f.d[col::kEff]);
  } else {
    if (t.vd) put(1.0);
    put(-f.d[col::kEff]);
  }
  feed_flows([&](col::Var q) { return -f.d[q]; });
  // 14 liquid bypass: LOUT - LT
  if (e == -1) {
    put(1.0);
    put(-1.0);
    if (t.ld) put(-1.0);
    put(-in.li.v);
    if (t.above) put((1.0 - el) * in.li.d[col::kLin]);
    if (t.flashed) put((1.0 - el) * in.li.d[col::kFl]);
    if (t.feed && !t.flashed && t.fc == -1) put((1.0 - el) * in.li.d[col::kFm]);
  }
  // 15 energy of the whole tray (a list on), or the temperature row
  if (e != 0) {
    put(s * *hv);
    put(s * vt);
    put(s * *hl);
    put(s * lt);
    if (t.vd) put(s * *hv);
    if (t.ld) put(s * *hl);
    if (t.feed) {
      put(-s * t.hf);
      put(-s * t.fm);
    }
    if (t.below) {
      put(-s * t.hvin);
      put(-s * t.vin);
    }
    if (t.above) {
      put(-s * t.hlin);
      put(-s * t.lin);
    }
    if (*cooler_tray == n) put(1.0);
    if (*heater_tray == n) put(-1.0);
  } else {
    put(-1.0);
    put(1.0);
  }
  // 16 pressure
  put(-1.0);
  put(1.0);
  // 17 equilibrium liquid enthalpy; 18 leaving liquid enthalpy (list C)
  put(-d_hle[ncomp]);
  put(-d_hle[ncomp + 1]);
  put(1.0);
  out.put_range(d_hle, k1, ncomp, -1.0);
  if (e == -1) {
    put(-d_hlo[ncomp]);
    put(-d_hlo[ncomp + 1]);
    put(1.0);
    out.put_range(d_hlo, k1, ncomp, -1.0);
  }
  // 19 component balances of the equilibrium stage
  for (qr_int i = 1; i <= ncomp; ++i) {
    const std::size_t j = static_cast<std::size_t>(i - 1);
    const Lin fi = col::component_inflow(t, i);
    const bool light = i<k1, heavy = i> k2;
    double coef = 0.0;  // the row's coefficient of F
    if (light) {
      const bool alone = vp == 0.0;
      coef = alone ? ye[j] : vp * ye[j];
      put(alone ? 0.0 : f.v * ye[j]);
      put(alone ? f.v : vp * f.v);
    } else if (!heavy) {
      coef = vp * ye[j] + va * xe[j];
      put(f.v * (ye[j] - xe[j]));
      put(vp * f.v);
      put(va * f.v);
    } else {
      const bool alone = va == 0.0;
      coef = alone ? xe[j] : va * xe[j];
      put(alone ? 0.0 : -f.v * xe[j]);
      put(alone ? f.v : va * f.v);
    }
    auto by = [&](col::Var q) { return coef * f.d[q] - fi.d[q]; };
    if (light) {
      if (t.below) {
        put(by(col::kVin));
        put(by(col::kYin));
      }
      if (t.above) put(by(col::kLin));
      if (e != 0) put(by(col::kEff));
      if (t.feed) put(by(col::kFm));
      if (e != 0 && t.flashed) {
        put(by(col::kFv));
        put(by(col::kYf));
        if (e == -1) put(by(col::kFl));
      } else if (t.feed) {
        put(by(col::kZ));
      }
    } else if (!heavy) {
      if (t.above) {
        put(by(col::kLin));
        put(by(col::kXin));
      }
      if (t.below) {
        put(by(col::kVin));
        put(by(col::kYin));
      }
      if (e != 0) put(by(col::kEff));
      if (t.feed) {
        put(by(col::kFm));
        put(by(col::kZ));
      }
      if (t.flashed && e == 1) {
        put(by(col::kFv));
        put(by(col::kYf));
      }
      if (t.flashed && e == -1) {
        put(by(col::kFl));
        put(by(col::kXf));
      }
    } else {
      if (t.above) {
        put(by(col::kLin));
        put(by(col::kXin));
      }
      if (t.below) put(by(col::kVin));
      if (e != 0) put(by(col::kEff));
      if (t.feed) put(by(col::kFm));
      if (e != 0 && t.flashed) {
        put(by(col::kFl));
        put(by(col::kXf));
        if (e == 1) put(by(col::kFv));
      } else if (t.feed) {
        put(by(col::kZ));
      }
    }
  }
  // 20 liquid sum
  put(1.0);
  for (qr_int i = k1; i <= ncomp; ++i) put(-1.0);
  // 21 liquid fugacity coefficients
  for (qr_int i = 1; i <= ncomp; ++i) {
    if (i < k1) {
      put(-1.0);
      continue;
    }
    put(1.0);
    if (i > k2) continue;
    const double* rec = d_phil + (i - 1) * nd;
    put(-rec[ncomp]);
    put(-rec[ncomp + 1]);
    if (!t.ideal) out.put_range(rec, k1, ncomp, -1.0);
  }
  // 22 leaving liquid composition (list C)
  if (e == -1) {
    const double lout = *leq + (1.0 - el) * in.li.v;
    for (qr_int i = 1; i < k1; ++i) put(1.0);
    for (qr_int i = k1; i <= ncomp; ++i) {
      const std::size_t j = static_cast<std::size_t>(i - 1);
      Lin lin_i;
      if (t.above) lin_i.product(1.0, 0.0, col::kLin, t.lin, col::kXin, lin_x[j]);
      if (t.feed && t.fc != 1) lin_i.product(1.0, 0.0, t.fl_var, t.fl, t.xf_var, t.xf[j]);
      auto by = [&](col::Var q) { return (1.0 - el) * (lin_i.d[q] - x[j] * in.li.d[q]); };
      put(in.li.v * x[j] - lin_i.v);
      put(xe[j] - x[j]);
      put(*leq);
      put(0.0);
      put(-lout);
      if (t.ld) put(0.0);
      if (t.above) {
        put(by(col::kLin));
        put(by(col::kXin));
      }
      if (t.feed && t.fc != 1) {
        put(by(t.fl_var));
        put(by(t.xf_var));
      }
    }
  }
  // 23 sums
  put(-1.0);
  put(1.0);
  // 24 temperature difference
  if (e != 0) {
    put(1.0);
    put(-1.0);
    put(1.0);
  }
  // 25 reference vapour composition (Murphree state 2)
  qr_int rows = 4 * ncomp + 11 + (e != 0 ? ncomp + 3 : 0);
  if (a == 2) {
    for (qr_int i = k1; i <= k2; ++i) {
      const std::size_t j = static_cast<std::size_t>(i - 1);
      const double r = yr[i - k1];
      put(t.vin + t.fv);
      put(r - t.yf[j]);
      put(-t.fv);
      put(r - vin_y[j]);
      put(-t.vin);
    }
    rows += k2 - k1 + 1;
    *astate = 1;
  }
  *row += rows;
  *count = pos;
}
