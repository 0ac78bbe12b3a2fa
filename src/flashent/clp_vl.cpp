// Clipped-fraction formulation, two-phase case (phase codes 0 and -2, with or without free
// water): sizes, positions, residual rows and their derivative twin.
//
// Every balance uses a clipped copy VF of the vapour fraction (and WF of the free-water
// fraction); the excursion re-enters the summation rows. With free water the vapour fraction is
// bounded by MVAPF, and three rows tie the water vapour pressure WVP to the pressure in "PSIA".
// An optional lookahead (one Rachford-Rice Newton step) decides whether VF is clipped; it only
// steers branches and carries no derivative.
//
// The flash-efficiency variable FEFF exists only for efficiency option 1 (other values act as 0),
// and the phases' molar-volume variables and rows are always present, so the counts, the
// positions and the rows agree whatever the host's flags.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "flashent/case_io.h"
#include "flashent/cases.h"
#include "qrorb/components.h"
#include "qrorb/units.h"
#include "units/conversion.h"

namespace qrorb::flashent {

namespace {

using case_slots::V, case_slots::L, case_slots::W;

template <class Io>
void clp_vl_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  using std::abs;
  const qr_int nc = a.nc;
  if (nc < 1) return;
  const Range rg = clamp_range(a.d, a.e, nc, false);
  const qr_int d = rg.d, e = rg.e;
  const qr_int nfw = free_water(a.nfw, nc);
  const bool fw = nfw > 0;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  qr_int own_errors = 0;
  qr_int& ierr = a.ierr != nullptr ? *a.ierr : own_errors;

  const T q = fluid_fraction<T>(io, a.solid_count, a.sf);
  const T r = 1.0 / q;
  auto rz = [&](qr_int i) { return fluid_feed_fraction(X, a, r, i); };
  auto y = [&](qr_int i) { return X.slot(V, FLASHENT_IDX_COMP, i); };
  auto x = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_COMP, i); };
  auto phv = [&](qr_int i) { return X.slot(V, FLASHENT_IDX_FUGC, i); };
  auto phl = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_FUGC, i); };
  // The feed's stored fractions (without the fluid's scale), none of a component the solid takes,
  // and the fluid's as values: the lookahead and the vapour bound only steer branches.
  auto zv = [&](qr_int i) { return solid_takes(a, i) ? 0.0 : ad::value(X.host(a.z, i)); };
  const double rv = ad::value(r);

  // Vapour bound: the largest vapour fraction before the vapour is saturated with water.
  double s = 0.0, vmax = 1.0;
  if (fw) {
    s = std::fabs(ad::value(io.kw()));
    if (a.fw_opt == 1) {
      const double pw = ad::value(phv(nfw));
      if (pw != 0.0) s /= pw;
    }
    const double zw = rv * zv(nfw);
    vmax = (zw < s || 1.0 - s <= 0.0) ? 1.0 : (1.0 - zw) / (1.0 - s);
  }

  const T u = X(FLASHENT_IDX_VFRAC);
  auto bound = [&]() { return vmax == 1.0 ? T(1.0) : X(FLASHENT_IDX_MVAPF); };
  T vf = u, wf = 0.0;
  double aw = 0.0;  // water estimate A: steers the partial-pressure row only
  bool neg = false, high = false;
  if ((a.lookahead & 1) == 0 || nc < 2) {
    if (fw) {
      const T w = X(FLASHENT_IDX_WFRAC);
      wf = w < 0.0 ? T(0.0) : w;
    }
    aw = ad::value(wf);
    if (u < 0.0) {
      vf = 0.0;
      neg = true;
    } else if (u > vmax) {
      vf = bound();
      high = true;
    }
  } else {
    const double eff = a.feff_opt == 1 ? ad::value(X(FLASHENT_IDX_FEFF)) : 1.0;
    const double uv = ad::value(u);
    const double vt = uv < -0.05 ? -0.05 : (uv > vmax + 0.05 ? vmax + 0.05 : uv + 1e-15);
    auto rzv = [&](qr_int i) { return rv * zv(i); };
    // Water ratio r: a zero liquid coefficient of water makes it 1 (no water estimate).
    double rw = 0.0;
    if (fw) {
      const double plw = ad::value(io.phi(kL, nfw));
      rw = plw == 0.0 ? 1.0 : std::fabs(ad::value(io.phi(kV, nfw)) * s / plw);
      if (nfw > e)
        aw = rzv(nfw);
      else if (rw >= 1.0)
        aw = -1.0;
      else if (vt < 0.0)
        aw = (rzv(nfw) - rw) / (1.0 - rw);
      else
        aw = (rzv(nfw) + (rw - s) * std::min(vt, vmax) - rw) / (1.0 - rw);
      if (!(aw > 0.0)) aw = 0.0;
    }
    auto recip = [](double v) { return v == 0.0 ? 0.0 : 1.0 / v; };
    auto kval = [&](qr_int i, double& k) {
      const double pv = ad::value(io.phi(kV, i));
      if (pv == 0.0) return false;
      k = eff * (1.0 - ad::value(io.phi(kL, i)) / pv);
      return true;
    };
    double g = 0.0, gp = 0.0;
    if (vt != 0.0)
      for (qr_int i = 1; i < d; ++i) {
        g -= rzv(i) / vt;
        gp += rzv(i) / (vt * vt);
      }
    for (qr_int i = d; i <= e; ++i) {
      double k = 0.0;
      if (!kval(i, k)) continue;
      const double inv = recip(1.0 - aw - vt * k);
      g += rzv(i) * k * inv;
      gp += rzv(i) * k * k * inv * inv;
    }
    if (fw && nfw <= e) {
      double k = 0.0;
      if (kval(nfw, k)) {  // a zero vapour coefficient of water leaves its term out
        const double inv = recip(1.0 - aw - vt * k);
        g -= k * aw * inv;
        gp -= k * k * aw * inv * inv;
      }
    }
    const double dl = 1.0 - vt - aw;
    if (dl != 0.0)
      for (qr_int i = e + 1; i <= nc; ++i) {
        if (i == nfw) continue;
        g += rzv(i) / dl;
        gp += rzv(i) / (dl * dl);
      }
    const double vn = gp == 0.0 ? vt : vt - g / gp;
    double light = 0.0, heavy = 0.0;
    for (qr_int i = 1; i < d; ++i) light += zv(i);
    for (qr_int i = e + 1; i <= nc; ++i) heavy += zv(i);
    if (vn < 0.0 && vt < 0.0 && std::fabs(light) < 1e-10) {
      vf = 0.0;
      neg = true;
    } else if (vn > vmax && vt > vmax && std::fabs(heavy) < 1e-10) {
      vf = bound();
      high = true;
    }
    if (fw) {
      if (rw >= 1.0)
        aw = -1.0;
      else if (vn < 0.0)
        aw = (rzv(nfw) - rw) / (1.0 - rw);
      else if (vn > vmax)
        aw = (rzv(nfw) + (rw - s) * vmax - rw) / (1.0 - rw);
      else
        aw = (rzv(nfw) + (rw - s) * vn - rw) / (1.0 - rw);
      wf = X(FLASHENT_IDX_WFRAC);
      if (aw <= 0.0 && wf <= 0.0) {
        aw = 0.0;
        wf = 0.0;
      }
    }
  }

  // Relaxation of the word-32 component while the vapour fraction lies outside [0, 1].
  T c32 = 1.0;
  if (a.k != 0) {
    const T uneg = u < 0.0 ? -u : T(0.0);
    const T upos = u > 1.0 ? u - 1.0 : T(0.0);
    c32 = (1.0 - uneg) * (1.0 - upos);
  }

  // Host rows.
  auto mix = [&](qr_int pos, int item) {
    if (fw) return X.host(pos) - X.slot(W, item) * wf - X.slot(V, item) * vf - (1.0 - wf - vf) * X.slot(L, item);
    return X.host(pos) - X.slot(V, item) * vf - (1.0 - vf) * X.slot(L, item);
  };
  if (a.h_row > 0) out.host(a.h_row, mix(a.enth, FLASHENT_IDX_ENTH));
  if (a.v_row > 0) out.host(a.v_row, mix(a.mvol, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);

  // Vapour rows.
  const T eff = a.feff_opt == 1 ? X(FLASHENT_IDX_FEFF) : T(1.0);
  state_rows(
      out, X, a, flow, V, kV, [&] { return slot_mw(io, a, V, 1, e); }, X.slot(V, FLASHENT_IDX_MOLE) - q * feed * vf);
  auto efficiency = [&](qr_int i) { return (y(i) - x(i)) * phv(i) - (phl(i) - phv(i)) * x(i) * eff; };
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d) {
      out.next(x(i));
    } else if (i > e) {
      out.next(y(i));
    } else if (i == nfw) {
      out.next(a.feff_opt == 1 ? efficiency(i) : y(i) * phv(i) - x(i) * phl(i));
    } else if (fluid_kind(a, i) <= 1) {
      if (a.feff_opt == 1)
        out.next(efficiency(i));
      else if (i == a.k)
        out.next(y(i) * phv(i) - c32 * x(i) * phl(i));
      else if (i == -a.k)
        out.next(c32 * y(i) * phv(i) - x(i) * phl(i));
      else
        out.next(y(i) * phv(i) - x(i) * phl(i));
    } else {
      out.next(y(i));
    }
  }
  {
    T sum = X.slot(V, FLASHENT_IDX_SUM);
    if (neg) sum = sum + u;
    for (qr_int i = 1; i <= e; ++i) sum = sum - y(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i)
    out.next(i >= d && i <= e && fluid_kind(a, i) <= 1 ? phv(i) - io.phi(kV, i) : 1.0 - phv(i));

  // Liquid rows.
  const T al = fw ? 1.0 - wf - vf : 1.0 - vf;
  {
    T mole_row = q * feed - X.slot(V, FLASHENT_IDX_MOLE);
    if (fw) mole_row = mole_row - X.slot(W, FLASHENT_IDX_MOLE);
    mole_row = mole_row - X.slot(L, FLASHENT_IDX_MOLE);
    state_rows(
        out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, d, nc); }, mole_row);
  }
  for (qr_int i = 1; i <= nc; ++i) {
    const T zf = rz(i);
    if (i < d) {
      out.next(vf == 0.0 ? zf + y(i) : zf - vf * y(i));
    } else if (i > e) {
      out.next(al == 0.0 ? zf - x(i) : zf - al * x(i));
    } else if (i == nfw) {
      out.next(zf - wf - vf * y(i) - al * x(i));
    } else {
      const qr_int kind = fluid_kind(a, i);
      if (kind <= 1)
        out.next(zf - vf * y(i) - al * x(i));
      else if (kind == 3)
        out.next(zf - al * x(i));
      else
        out.next(x(i));
    }
  }
  {
    T sum = X.slot(L, FLASHENT_IDX_SUM);
    if (high) sum = sum - (u - vf);
    for (qr_int i = d; i <= nc; ++i) sum = sum - x(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d) {
      out.next(10.0 - phl(i));
    } else if (i <= e) {
      const qr_int kind = fluid_kind(a, i);
      out.next(kind <= 1 || kind == 3 ? phl(i) - io.phi(kL, i) : phl(i));
    } else {
      out.next(phl(i));
    }
  }
  out.next(X.slot(L, FLASHENT_IDX_SUM) - X.slot(V, FLASHENT_IDX_SUM));
  if (!fw) return;

  // Free-water rows; the water pressures are worked in "PSIA".
  state_rows(
      out, X, a, flow, W, kW, [&] { return T(component_mw(&a.ids[nfw - 1])); },
      X.slot(W, FLASHENT_IDX_MOLE) - q * feed * wf);
  out.next(X.slot(W, FLASHENT_IDX_COMP) - 1.0);
  static qr_int psia = 0;  // look-up hint for the next call
  char internal_name[16];
  qr_int internal = 0;
  KAV_EUCINDEX("PSIA", &psia, &ierr, 4);
  KAV_EUCDEF("PSIA", internal_name, &internal, &ierr, 4, sizeof internal_name);
  T pa = 0.0, wa = 0.0;
  units::convert(internal, psia, X.host(a.pres), pa, ierr);
  units::convert(internal, psia, X(FLASHENT_IDX_WVP), wa, ierr);
  const T gw = aw > 0.0 ? wa : (1.0 + X(FLASHENT_IDX_WFRAC)) * wa;
  const T rzw = rz(nfw);
  if (a.fw_opt == 1) {
    out.next(pa * phv(nfw) * y(nfw) - gw);
    out.next(wa - io.kw() * pa);
    out.next((pa * phv(nfw) - wa) * X(FLASHENT_IDX_MVAPF) - (1.0 - rzw) * pa * phv(nfw));
  } else {
    out.next(pa * y(nfw) - gw);
    out.next(wa - io.kw() * pa);
    out.next((pa - wa) * X(FLASHENT_IDX_MVAPF) - (1.0 - rzw) * pa);
  }
}

}  // namespace

void KAV_FLASHENT_CLP_VL_NMZ(const CountArgs& a, Totals& t) {
  if (a.phase_code != 0 && a.phase_code != -2) return;
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Range rg = count_range(a, nc, false);
  const qr_int lo = rg.d, hi = rg.e;
  const qr_int w = free_water(a.nfw, nc) > 0 ? 1 : 0;
  const qr_int s = a.solid_count > 0 ? 1 : 0;
  const qr_int fe = a.feff_opt == 1 ? 1 : 0;
  const Flow flow = flow_flags(a.mass, a.volume);
  auto add = [&](qr_int n, qr_int nz) {
    t.vars += n;
    t.eqs += n;
    t.nnz += nz;
  };
  if (a.h_flag > 0) t.nnz += 4 + 3 * w;
  if (a.v_flag > 0) t.nnz += 4 + 3 * w;
  add(1, 2);  // VFRAC and the closing row
  t.vars += fe;
  // Vapour slot.
  if (flow.mass) add(1, hi + 2);
  if (flow.volume) add(1, 3);
  add(1, 3 + w + s);
  add(2, 4);
  add(1, hi + 3);  // VENTH
  add(1, hi + 3);  // VMVOL
  for (qr_int i = 1; i <= nc; ++i) {
    qr_int nz = 1;
    if (i >= lo && i <= hi) {
      if (KAV_COMP_TYPE(&a.ids[i - 1]) <= 1) nz += 3;
      nz += fe;
      if (a.k != 0 && i == std::abs(a.k)) nz += 1;
    }
    add(1, nz);
  }
  add(1, hi + 2);  // VSUM
  add(nc, 0);      // VFUGC
  // Liquid slot.
  if (flow.mass) add(1, nc - lo + 3);
  if (flow.volume) add(1, 3);
  add(1, 3 + w + s);
  add(2, 4);
  add(1, nc - lo + 4);  // LENTH
  add(1, nc - lo + 4);  // LMVOL
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < lo) {
      add(1, 3 + w + s);
    } else if (i > hi) {
      add(1, 3 + 2 * w + s);
    } else {
      const qr_int kind = KAV_COMP_TYPE(&a.ids[i - 1]);
      add(1, 1 + 2 * w + (kind <= 1 ? 3 + s : (kind == 3 ? 2 + s : 0)));
    }
  }
  add(1, nc - lo + 3 + w);  // LSUM
  add(nc, 0);               // LFUGC
  add_fugacity_nonzeros(a, nc, a.phase_code, false, t.nnz);
  if (a.phase_code == -2) t.nnz += second_liquid_nonzeros(a.spc, a.thermo_opt, a.ids, nc, hi);
  if (w == 0) return;
  // Free-water block.
  if (flow.mass) add(1, 2);
  if (flow.volume) add(1, 3);
  add(1, 3 + s);
  add(2, 4);
  add(1, 3);  // WENTH
  add(1, 3);  // WMVOL
  add(4, 13 + s + (a.fw_opt == 1 ? 2 : 0));
}

void KAV_FLASHENT_CLP_VL_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos;
  idx_word(FLASHENT_IDX_VFRACX) = idx_word(FLASHENT_IDX_VFRAC) = ++p;
  own(FLASHENT_IDX_VFRAC);
  idx_word(FLASHENT_IDX_FEFF) = a.feff_opt == 1 ? ++p : p;
  if (a.feff_opt == 1) own(FLASHENT_IDX_FEFF);
  place_block(p, V, flow, nc, gap, true, nc);
  place_block(p, L, flow, nc, gap, true, nc);
  if (free_water(a.nfw, nc) > 0) {
    place_block(p, W, flow, 1, gap, false, 0);
    idx_word(FLASHENT_IDX_WFRAC) = ++p;
    idx_word(FLASHENT_IDX_WVP) = ++p;
    idx_word(FLASHENT_IDX_MVAPF) = ++p;
    for (int w : {FLASHENT_IDX_WFRAC, FLASHENT_IDX_WVP, FLASHENT_IDX_MVAPF}) own(w);
  } else {
    for (int item = FLASHENT_IDX_MASS; item <= FLASHENT_IDX_COMP; ++item) idx_word(W + item) = p;
    idx_word(FLASHENT_IDX_WFRAC) = idx_word(FLASHENT_IDX_WVP) = idx_word(FLASHENT_IDX_MVAPF) = p;
  }
  *a.pos = p;
}

void KAV_FLASHENT_CLP_VL_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  clp_vl_rows(a, PlainIo{{x, f}, &p});
}

void G_KAV_FLASHENT_CLP_VL_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { clp_vl_rows(a, io); });
}

}  // namespace qrorb::flashent
