// KAV_FLASHJAC: the hand-coded Jacobian values of one flash block, in the entry order of
// KAV_FLASHAS. The phase state is that of the residuals (same decision, efficiency 1) and is held
// fixed: each value is the derivative of the form of its row that the residuals chose.
#include "flash/flash_state.h"
#include "qrorb/flash.h"

namespace qrorb::flash {
namespace {

// Derivative vectors of phase properties: mole fractions 1..NC, then T (NC + 1) and P (NC + 2);
// fugacity arrays one such column per component.
struct PropertyDerivs {
  Int nc;
  const double* d;
  double operator()(Int k) const { return d[k - 1]; }
  double t() const { return d[nc]; }
  double p() const { return d[nc + 1]; }
};
struct FugacityDerivs {
  Int nc;
  const double* d;
  PropertyDerivs column(Int i) const { return {nc, d + (i - 1) * (nc + 2)}; }
};

}  // namespace
}  // namespace qrorb::flash

namespace fl = qrorb::flash;

extern "C" {

QRORB_API void KAV_FLASHJAC(
    const qr_int* nc, qr_int* first_dist, qr_int* last_dist, const qr_int* water_index, const qr_int*,
    const qr_int* enth_at, const qr_int* row_prop2, const qr_int* prop2_at, qr_int* row,
    const qr_logical* water_in_liq, const qr_logical* lookahead, const qr_int* fug_form, double* jval, const void*,
    qr_int* jpos, const double* feed_mole, const double* feed_temp, const double* feed_pres, const double* feed_enth,
    const double* feed_mvol, const double* feed_comp, const double* vfrac, const double* vmole, const double* vtemp,
    const double* vpres, const double* venth, const double* vmvol, const double* vcomp, const double* vsum,
    const double* vfugc, const double* lmole, const double* ltemp, const double* lpres, const double* lenth,
    const double* lmvol, const double* lcomp, const double* lsum, const double* lfugc, const double* wmole,
    const double* wtemp, const double* wpres, const double* wenth, const double* wmvol, const double* wcomp,
    const double* wfrac, const double* wvp, const double* mvapf, const double*, const double* d_lmvol, const double*,
    const double* d_vmvol, const double*, const double* d_lenth, const double*, const double* d_venth,
    const double* lphi_calc, const double* d_lphi, const double* vphi_calc, const double* d_vphi, const double*,
    const double* d_wenth, const double*, const double* d_wmvol, const double* wkval_calc, const double* d_wkval,
    const qr_int*, const qr_int* fw_vle, const double* pres_factor, const void*, const qr_int* msg_unit,
    qr_int* ierr) {
  using fl::Int;
  using State = fl::PhaseState;
  (void)feed_temp, (void)feed_enth, (void)feed_mvol, (void)vmole, (void)vtemp, (void)vpres, (void)vsum;
  (void)lmole, (void)ltemp, (void)lpres, (void)lsum, (void)wmole, (void)wtemp, (void)wpres, (void)wcomp;

  // The phase state from the residuals' own decision (no Murphree form here).
  fl::Block<double> b;
  b.nc = *nc;
  b.first_dist = first_dist;
  b.last_dist = last_dist;
  b.water = *water_index;
  b.row_prop2 = *row_prop2;
  b.water_in_liq = (*water_in_liq & 1) != 0;
  b.lookahead = (*lookahead & 1) != 0;
  b.fw_vle = *fw_vle == 1;
  b.msg_unit = *msg_unit;
  b.ierr = ierr;
  b.feed_comp = feed_comp, b.vfrac = vfrac, b.vfugc = vfugc, b.wfrac = wfrac, b.mvapf = mvapf;
  b.lphi_calc = lphi_calc, b.vphi_calc = vphi_calc, b.wkval_calc = wkval_calc;
  fl::Range r{};
  if (!fl::prepare(b, r)) return;
  const State s = fl::decide(b, r);

  const Int n = *nc, first = r.first, last = r.last, w = *water_index;
  const bool fw = w >= 1, p2 = *row_prop2 > 0, full_fug = *fug_form <= 0;
  const double pf = *pres_factor, p = *feed_pres, fm = *feed_mole;
  const double av = s.ve == State::Vapour::kVfrac ? 1.0 : 0.0;
  const double am = s.ve == State::Vapour::kMvapf ? 1.0 : 0.0;
  const double aw = fw && s.we_is_wfrac ? 1.0 : 0.0;
  double ve = 0.0;
  switch (s.ve) {
    case State::Vapour::kVfrac: ve = *vfrac; break;
    case State::Vapour::kMvapf: ve = *mvapf; break;
    case State::Vapour::kZero: ve = 0.0; break;
    case State::Vapour::kOne: ve = 1.0; break;
  }
  const double we = aw == 1.0 ? *wfrac : 0.0;
  const double le = (1.0 - we) - ve;
  auto z = [&](Int i) { return feed_comp[i - 1]; };
  auto y = [&](Int i) { return vcomp[i - 1]; };
  auto x = [&](Int i) { return lcomp[i - 1]; };
  const fl::PropertyDerivs dvh{n, d_venth}, dvv{n, d_vmvol}, dlh{n, d_lenth}, dlv{n, d_lmvol};
  const fl::FugacityDerivs dvphi{n, d_vphi}, dlphi{n, d_lphi};

  // The caller's balance rows at their own places.
  auto balance = [&](Int at, double ph_v, double ph_l, double ph_w) {
    double* v = jval + at;
    *v++ = 1.0;
    *v++ = av * (ph_l - ph_v);
    *v++ = -ve;
    *v++ = -le;
    if (fw) {
      *v++ = -we;
      *v++ = aw * (ph_l - ph_w);
      *v++ = am * (ph_l - ph_v);
    }
  };
  balance(*enth_at, *venth, *lenth, fw ? *wenth : 0.0);
  if (p2) balance(*prop2_at, *vmvol, *lmvol, fw ? *wmvol : 0.0);

  Int k = *jpos;
  auto put = [&](double v) { jval[k++] = v; };
  Int rows = 0;
  auto property_row = [&](const fl::PropertyDerivs& d, Int from, Int to) {
    ++rows;
    put(1.0);
    put(-d.t());
    put(-d.p());
    for (Int j = from; j <= to; ++j) put(-d(j));
  };

  // Vapour flow, temperature, pressure, enthalpy, molar volume.
  put(1.0), put(-av * fm), put(-ve);
  if (fw) put(-am * fm);
  put(1.0), put(-1.0);
  put(pf), put(-pf);
  rows += 3;
  property_row(dvh, 1, last);
  if (p2) property_row(dvv, 1, last);
  // Equilibrium rows.
  for (Int j = 1; j <= first - 1; ++j, ++rows) put(1.0);
  for (Int j = first; j <= last; ++j, ++rows) {
    if (fw && j == w && !b.water_in_liq)
      put(0.0), put(0.0), put(1.0), put(0.0);
    else
      put(vfugc[j - 1]), put(y(j)), put(-lfugc[j - 1]), put(-x(j));
  }
  for (Int j = last + 1; j <= n; ++j, ++rows) put(1.0);
  // Vapour sum.
  put(1.0), put(s.vapour_absent ? 1.0 : 0.0);
  for (Int j = 1; j <= last; ++j) put(-1.0);
  ++rows;
  // Vapour fugacity coefficients.
  for (Int i = 1; i <= n; ++i, ++rows) {
    if (i < first || i > last) {
      put(-1.0);
    } else if (!full_fug) {
      put(1.0);
    } else {
      const fl::PropertyDerivs d = dvphi.column(i);
      put(1.0), put(-d.t()), put(-d.p());
      for (Int j = 1; j <= last; ++j) put(-d(j));
    }
  }
  // Liquid flow, temperature, pressure, enthalpy, molar volume.
  put(-1.0), put(-1.0), put(1.0);
  if (fw) put(-1.0);
  put(1.0), put(-1.0);
  put(pf), put(-pf);
  rows += 3;
  property_row(dlh, first, n);
  if (p2) property_row(dlv, first, n);
  // Component balances.
  for (Int m = 1; m <= first - 1; ++m, ++rows) {
    if (ve == 0.0) {
      put(1.0), put(1.0), put(0.0);
      if (fw) put(0.0);
    } else {
      put(1.0), put(-ve), put(-av * y(m));
      if (fw) put(-am * y(m));
    }
  }
  for (Int m = first; m <= last; ++m, ++rows) {
    put(1.0), put(-av * (y(m) - x(m))), put(-ve), put(-le);
    if (fw) put(m == w ? aw * (x(w) - 1.0) : aw * x(m)), put(-am * (y(m) - x(m)));
  }
  for (Int m = last + 1; m <= n; ++m, ++rows) {
    if (le == 0.0) {
      put(1.0), put(0.0), put(-1.0);
      if (fw) put(0.0), put(0.0);
    } else {
      put(1.0), put(av * x(m)), put(-le);
      if (fw) put(aw * x(m)), put(am * x(m));
    }
  }
  // Liquid sum.
  put(1.0), put(s.liquid_absent ? av - 1.0 : 0.0);
  if (fw) put(s.liquid_absent ? am : 0.0);
  for (Int j = first; j <= n; ++j) put(-1.0);
  ++rows;
  // Liquid fugacity coefficients.
  for (Int i = 1; i <= n; ++i, ++rows) {
    if (i < first) {
      put(-1.0);
    } else if (i > last) {
      put(1.0);
    } else {
      const fl::PropertyDerivs d = dlphi.column(i);
      put(1.0), put(-d.t()), put(-d.p());
      if (full_fug)
        for (Int j = first; j <= n; ++j) put(-d(j));
    }
  }
  // Liquid sum equals vapour sum.
  put(1.0), put(-1.0);
  ++rows;

  if (fw) {
    const double f = b.fw_vle ? vfugc[w - 1] : 1.0;
    put(1.0), put(-we), put(-aw * fm);
    put(1.0), put(-1.0);
    put(pf), put(-pf);
    put(1.0), put(-d_wenth[1]), put(-d_wenth[2]);
    rows += 4;
    if (p2) put(1.0), put(-d_wmvol[1]), put(-d_wmvol[2]), ++rows;
    put(1.0);
    // Water equilibrium.
    put(f * p), put(pf * f * y(w));
    if (s.wx > 0.0)
      put(-pf), put(0.0);
    else
      put(-pf * (1.0 + *wfrac)), put(-*wvp);
    if (b.fw_vle) put(y(w) * p);
    // Water vapour pressure.
    put(pf), put(-(*wkval_calc * pf + p * d_wkval[2])), put(0.0), put(-p * d_wkval[1]);
    // Hydrocarbon vapour fraction.
    const double g = *mvapf - 1.0 + z(w);
    put(f * p - *wvp), put(-pf * *mvapf), put(pf * f * g), put(f * p);
    if (b.fw_vle) put(p * g);
    rows += 4;
  }
  *jpos = k;
  *row += rows - 1;
}

}  // extern "C"
