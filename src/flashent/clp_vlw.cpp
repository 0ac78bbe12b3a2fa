// Clipped-fraction formulation, three-phase case (phase code 3): a vapour, a liquid and a
// water-rich liquid, each with a full composition block. The balances use the water-rich and
// vapour fractions clipped into [0, 1] and the liquid fraction that remains; the excursions
// enter four closing rows and relax the equilibrium rows of the word-32 component.
#include <cstdlib>

#include "flashent/case_io.h"
#include "flashent/cases.h"
#include "flashent/kinks.h"
#include "qrorb/components.h"

namespace qrorb::flashent {

namespace {

using case_slots::V, case_slots::L, case_slots::W;

// Writes the residuals in a fixed order: the host's two mixture rows, then the vapour, liquid and
// water-rich blocks, then four closing rows. Each block holds state rows, one row per component, a
// composition sum and one fugacity row per component. The count in NMZ and the positions from IDX
// must follow any change here. With nc below 1 nothing is written, as those two then count and
// place nothing.
template <class Io>
void clp_vlw_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  if (nc < 1) return;
  const Range rg = clamp_range(a.d, a.e, nc, true);
  const qr_int d = rg.d, e = rg.e, k = a.k;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};

  const T q = fluid_fraction<T>(io, a.solid_count, a.sf);
  // Feed fractions are rescaled by 1/q to the fluid part of the feed, so q must not be 0.
  const T r = 1.0 / q;
  auto rz = [&](qr_int i) { return fluid_feed_fraction(X, a, r, i); };
  auto comp = [&](int slot, qr_int i) { return X.slot(slot, FLASHENT_IDX_COMP, i); };
  auto fug = [&](int slot, qr_int i) { return X.slot(slot, FLASHENT_IDX_FUGC, i); };

  // Clipped fractions and the excursions outside their ranges.
  const T vfrac = X(FLASHENT_IDX_VFRAC), wfrac = X(FLASHENT_IDX_WFRAC);
  // WFRAC is clipped first and VFRAC then gets only the room left, so the vapour gives way when
  // the two overlap. VFRAC 0.8 with WFRAC 0.4 gives wf 0.4, vf 0.6, evw 0.2 and al 0.
  const T wf = wfrac > 1.0 ? T(1.0) : (wfrac < 0.0 ? T(0.0) : wfrac);
  T vf = 0.0, evw = 0.0, dv = 0.0;
  if (1.0 - vfrac - wf < 0.0) {
    vf = 1.0 - wf;
    evw = vfrac + wf - 1.0;
  } else if (vfrac < 0.0) {
    // vf stays 0 here and the shortfall moves to dv: VFRAC -0.1 with WFRAC 0.3 gives dv 0.1 and al
    // 0.7.
    dv = -vfrac;
  } else {
    // VFRAC exactly 0 (a bubble point held) included: the clipped fraction follows VFRAC, the
    // deficit stays 0 with no slope.
    vf = vfrac;
  }
  const T l0 = 1.0 - wf - vf;
  const T al = l0 > 1.0 ? T(1.0) : (l0 < 0.0 ? T(0.0) : l0);
  const T dw = wfrac < 0.0 ? -wfrac : T(0.0);
  // Equals 1 while neither excursion is active, which leaves the liquid-water equilibrium exact;
  // evw 0.2 with dw 0 gives 0.8.
  const T c32w = (1.0 - evw) * (1.0 - dw);

  auto mix = [&](qr_int pos, int item) {
    return X.host(pos) - wf * X.slot(W, item) - vf * X.slot(V, item) - al * X.slot(L, item);
  };
  out.host(a.h_row, mix(a.enth, FLASHENT_IDX_ENTH));
  out.host(a.v_row, mix(a.mvol, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);
  // The composition sum is a variable and is not fixed at 1 here, because the closing rows let the
  // sums of two phases differ by the excursions.
  auto sum_row = [&](int slot, qr_int first, qr_int last) {
    T sum = X.slot(slot, FLASHENT_IDX_SUM);
    for (qr_int i = first; i <= last; ++i) sum = sum - comp(slot, i);
    out.next(sum);
  };

  // Vapour block.
  state_rows(
      out, X, a, flow, V, kV, [&] { return slot_mw(io, a, V, 1, e); }, X.slot(V, FLASHENT_IDX_MOLE) - q * feed * vf);
  for (qr_int i = 1; i <= nc; ++i) {
    // Components below d are absent from both liquids. This row sets their liquid fraction to 0,
    // and their vapour fraction comes from the feed balance in the liquid block.
    if (i < d) {
      out.next(comp(L, i));
    } else if (i <= e && fluid_kind(a, i) <= 1) {
      T yv = comp(V, i) * fug(V, i), xl = comp(L, i) * fug(L, i);
      // The sign of k picks the side that is scaled: positive k the vapour term, negative k the
      // liquid term. With k = 0 neither test can match, since i starts at 1.
      if (i == k) yv = yv * (1.0 - evw);
      if (i == -k) xl = xl * (1.0 - evw);
      out.next(yv - xl);
    } else {
      // Heavy components, and those in range whose kind exceeds 1, are held out of the vapour.
      out.next(comp(V, i));
    }
  }
  sum_row(V, 1, e);
  for (qr_int i = 1; i <= nc; ++i)
    out.next(i >= d && i <= e && fluid_kind(a, i) <= 1 ? fug(V, i) - io.phi(kV, i) : 1.0 - fug(V, i));

  // Liquid block.
  state_rows(
      out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, d, nc); },
      q * feed - X.slot(V, FLASHENT_IDX_MOLE) - X.slot(W, FLASHENT_IDX_MOLE) - X.slot(L, FLASHENT_IDX_MOLE));
  // Component balances of the feed over the phases that can hold the component. They use the
  // clipped fractions, so a phase clipped to 0 drops out of the balance.
  for (qr_int i = 1; i <= nc; ++i) {
    const T zf = rz(i);
    if (i < d) {
      out.next(zf - vf * comp(V, i));
    } else if (i <= e) {
      const qr_int kind = fluid_kind(a, i);
      if (kind <= 1)
        out.next(zf - vf * comp(V, i) - wf * comp(W, i) - al * comp(L, i));
      else if (kind == 3)
        out.next(zf - wf * comp(W, i) - al * comp(L, i));
      else
        out.next(comp(L, i));
    } else {
      out.next(zf - al * comp(L, i) - wf * comp(W, i));
    }
  }
  sum_row(L, d, nc);
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d) {
      // A light component has no place in this liquid, so its fugacity variable is pinned to a
      // constant to keep one equation per unknown.
      out.next(10.0 - fug(L, i));
    } else if (i <= e) {
      const qr_int kind = fluid_kind(a, i);
      out.next(kind <= 1 || kind == 3 ? fug(L, i) - io.phi(kL, i) : fug(L, i));
    } else {
      out.next(fug(L, i) - io.phi(kL, i));
    }
  }

  // Water-rich block.
  state_rows(
      out, X, a, flow, W, kW, [&] { return slot_mw(io, a, W, d, nc); }, X.slot(W, FLASHENT_IDX_MOLE) - q * feed * wf);
  auto liquid_water = [&](qr_int i) {
    const T xl = comp(L, i) * fug(L, i), ww = comp(W, i) * fug(W, i);
    // As in the vapour block, the sign of k chooses the relaxed side, here with the combined
    // factor c32w.
    if (i == k) return xl - c32w * ww;
    return c32w * xl - ww;
  };
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d) {
      out.next(comp(W, i));
    } else if (k != 0 && (i == k || i == -k)) {
      out.next(liquid_water(i));
    } else if (i > e) {
      out.next(comp(L, i) * fug(L, i) - comp(W, i) * fug(W, i));
    } else {
      const qr_int kind = fluid_kind(a, i);
      out.next(kind <= 1 || kind == 3 ? comp(L, i) * fug(L, i) - comp(W, i) * fug(W, i) : comp(W, i));
    }
  }
  sum_row(W, d, nc);
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d)
      out.next(10.0 - fug(W, i));
    else if (i <= e)
      out.next(fluid_kind(a, i) <= 1 ? fug(W, i) - io.phi(kW, i) : fug(W, i));
    else
      out.next(fug(W, i) - io.phi(kW, i));
  }

  // Closing rows.
  const T vsum = X.slot(V, FLASHENT_IDX_SUM);
  // Without excursions the first two closing rows make all three composition sums equal. With dv
  // 0.1 alone, the vapour sum settles 0.1 below both others.
  out.next(vsum - X.slot(L, FLASHENT_IDX_SUM) + dv - evw);
  out.next(vsum - X.slot(W, FLASHENT_IDX_SUM) + dv - dw);
  out.next(X(FLASHENT_IDX_VFRACX) - vf + dv - min_mean(evw, dw));
  // Takes VFRAC rather than vf, so LFRAC need not equal the clipped fraction al used in the
  // balances.
  out.next(1.0 - max_zero_mean(vfrac) - X(FLASHENT_IDX_LFRAC) - wf);
}

}  // namespace

void KAV_FLASHENT_CLP_VLW_NMZ(const CountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Range rg = count_range(a, nc, true);
  const qr_int lo = rg.d, hi = rg.e;
  const qr_int sol = a.solid_count > 0 ? 1 : 0;
  const qr_int g = flow_flags(a.mass, a.volume).count();
  // Either sign of k relaxes the same component's row, so only its magnitude matters for counting.
  const qr_int k = std::abs(a.k);
  auto kind = [&](qr_int i) { return KAV_COMP_TYPE(&a.ids[i - 1]); };
  // Three blocks of 2*nc + 6 + g and four closing rows, matched by as many variables: nc = 3 with
  // g = 1 gives 3*13 + 4 = 43.
  const qr_int n = 3 * (2 * nc + 6 + g) + 4;
  t.vars += n;
  t.eqs += n;
  qr_int& nz = t.nnz;
  // Six entries for a mixture row: the host's value, the three slot values, and VFRAC and WFRAC
  // through the clipped fractions.
  if (a.h_flag > 0) nz += 6;
  if (a.v_flag > 0) nz += 6;
  // Vapour.
  nz += g == 1 ? hi + 2 : (g == 2 ? hi + 5 : 0);
  nz += 2 * hi + 14 + sol;
  for (qr_int i = 1; i <= nc; ++i) nz += (i >= lo && i <= hi) ? 1 + (kind(i) <= 1 ? 3 : 0) + (i == k ? 2 : 0) : 1;
  nz += hi + 1;
  add_fugacity_nonzeros(a, nc, 1, false, nz);
  // Liquid.
  const qr_int liquid_flow = g == 1 ? nc - lo + 3 : (g == 2 ? nc - lo + 6 : 0);
  nz += liquid_flow + 2 * (nc - lo) + 16 + sol;
  for (qr_int i = 1; i <= nc; ++i) {
    // A light component's row balances the feed against the vapour alone, by the vapour's clipped
    // fraction: VFRAC inside its clip, 1 - WF past it, so both fractions enter.
    if (i < lo)
      nz += 4 + sol;
    else if (i > hi)
      nz += 5 + sol;
    else
      nz += kind(i) <= 1 ? 6 + sol : (kind(i) == 3 ? 5 + sol : 1);
  }
  nz += nc - lo + 2;
  add_fugacity_nonzeros(a, nc, -1, true, nz);
  // Water-rich liquid.
  nz += liquid_flow + 2 * (nc - lo) + 15 + sol;
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int relaxed = i == k ? 2 : 0;
    if (i < lo)
      nz += 1;
    else if (i > hi)
      nz += 4 + relaxed;
    else
      nz += (kind(i) <= 1 || kind(i) == 3 ? 4 : 1) + relaxed;
  }
  nz += nc - lo + 2;
  add_fugacity_nonzeros(a, nc, -1, true, nz);
  // The closing rows hold 4 + 4 + 3 + 3 entries; VFRAC and WFRAC enter all four.
  nz += 14;
}

// The position counter holds the last word used, on entry and on return. From 10, the four
// fractions take 11 to 14 and the V, L and W blocks follow.
void KAV_FLASHENT_CLP_VLW_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos;
  for (int w : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_LFRAC, FLASHENT_IDX_WFRAC}) {
    idx_word(w) = ++p;
    own(w);
  }
  for (int slot : {V, L, W}) place_block(p, slot, flow, nc, gap, true, nc);
  *a.pos = p;
}

void KAV_FLASHENT_CLP_VLW_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  clp_vlw_rows(a, PlainIo{{x, f}, &p});
}

void G_KAV_FLASHENT_CLP_VLW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { clp_vlw_rows(a, io); });
}

}  // namespace qrorb::flashent
