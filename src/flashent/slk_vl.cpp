// Complementarity formulation, two-phase case: phase code 0 without free water (vapour and
// liquid) and phase code -2 (two liquids, the second in the vapour slot). Each phase fraction
// has a slack; one smoothed complementarity row per phase makes either the fraction or its slack
// zero, and the extended fraction VFRACX runs past [0, 1] by the slack of a vanished phase.
#include <cstdlib>

#include "flashent/case_io.h"
#include "flashent/cases.h"

namespace qrorb::flashent {

namespace {

using case_slots::V, case_slots::L;

// Writes the rows in a fixed sequence: the vapour block, the liquid block, then four closing rows.
// Each block has its state rows, nc equilibrium or balance rows, a sum row and nc fugacity rows.
// Any row added or dropped here must be matched in the count and in the positions below.
template <class Io>
void slk_vl_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  if (nc < 1) return;
  const Range rg = clamp_range(a.d, a.e, nc, false);
  // The sign of the key component is kept, since it chooses which side of the equilibrium row is
  // relaxed; its size names the component.
  const qr_int d = rg.d, e = rg.e, w = a.k;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  auto y = [&](qr_int i) { return X.slot(V, FLASHENT_IDX_COMP, i); };
  auto x = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_COMP, i); };
  auto phv = [&](qr_int i) { return X.slot(V, FLASHENT_IDX_FUGC, i); };
  auto phl = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_FUGC, i); };

  const T vfrac = X(FLASHENT_IDX_VFRAC);
  const T slv = X(FLASHENT_IDX_SLACKV), sll = X(FLASHENT_IDX_SLACKL);
  // These two go into rows the host owns, so the count below adds their nonzeros, 4 each, but no
  // equations.
  out.host(a.h_row,
           X.host(a.enth) - vfrac * X.slot(V, FLASHENT_IDX_ENTH) - (1.0 - vfrac) * X.slot(L, FLASHENT_IDX_ENTH));
  out.host(a.v_row,
           X.host(a.mvol) - vfrac * X.slot(V, FLASHENT_IDX_MVOL) - (1.0 - vfrac) * X.slot(L, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);
  // The vapour's molar flow is its fraction of the feed. The liquid's flow then follows from the
  // overall balance further down, not from a second fraction row.
  state_rows(
      out, X, a, flow, V, kV, [&] { return slot_mw(io, a, V, 1, e); }, X.slot(V, FLASHENT_IDX_MOLE) - vfrac * feed);
  for (qr_int i = 1; i <= nc; ++i) {
    // Below d a component stays out of the liquid and above e out of the vapour, so the row sets
    // that mole fraction to 0 in place of an equilibrium.
    if (i < d) {
      out.next(x(i));
    } else if (i > e) {
      out.next(y(i));
    } else {
      T vap = y(i) * phv(i), liq = x(i) * phl(i);
      // The factor is 1 while both slacks are 0, so the equilibrium holds unchanged with both
      // phases present. When a phase vanishes its slack loosens this one component's row.
      if (w > 0 && i == w) liq = liq * ((1.0 - slv) * (1.0 - sll));
      if (w < 0 && i == -w) vap = vap * ((1.0 - slv) * (1.0 - sll));
      out.next(vap - liq);
    }
  }
  {
    T sum = X.slot(V, FLASHENT_IDX_SUM);
    for (qr_int i = 1; i <= e; ++i) sum = sum - y(i);
    out.next(sum);
  }
  // Components without a place in the phase still need a row for their coefficient, so it is
  // pinned to a constant: 1 in the vapour, and below 10 or 0 in the liquid.
  for (qr_int i = 1; i <= nc; ++i) out.next(i >= d && i <= e ? phv(i) - io.phi(kV, i) : 1.0 - phv(i));

  state_rows(
      out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, d, nc); },
      feed - X.slot(V, FLASHENT_IDX_MOLE) - X.slot(L, FLASHENT_IDX_MOLE));
  for (qr_int i = 1; i <= nc; ++i) {
    const T zi = X.host(a.z, i);
    if (i < d)
      out.next(zi - vfrac * y(i));
    else if (i > e)
      out.next(zi - (1.0 - vfrac) * x(i));
    else
      out.next(zi - vfrac * y(i) - (1.0 - vfrac) * x(i));
  }
  {
    // The sum is a variable of its own and is not forced to 1, which lets a vanished phase have
    // fractions that do not add up.
    T sum = X.slot(L, FLASHENT_IDX_SUM);
    for (qr_int i = d; i <= nc; ++i) sum = sum - x(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i) out.next(i < d ? 10.0 - phl(i) : (i > e ? phl(i) : phl(i) - io.phi(kL, i)));

  // The sums differ by the slacks. With the vapour gone, vfrac = 0, slv = 0.2 and sll = 0: the
  // liquid's sum is 0.2 above the vapour's and VFRACX is -0.2. With the liquid gone, vfrac = 1 and
  // sll = 0.3 give VFRACX = 1.3.
  out.next(X.slot(V, FLASHENT_IDX_SUM) - X.slot(L, FLASHENT_IDX_SUM) + slv - sll);
  out.next(X(FLASHENT_IDX_VFRACX) - vfrac + slv - sll);
  out.next(complementarity(slv, slv - vfrac, a.s));
  // The second argument is the slack less its fraction, here sll - (1 - vfrac), as the liquid
  // fraction has no variable in this case.
  out.next(complementarity(sll, sll - 1.0 + vfrac, a.s));
}

}  // namespace

// Must agree with the rows above, and returns at the same nc < 1.
void KAV_FLASHENT_SLK_VL_NMZ(const CountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Range rg = count_range(a, nc, false);
  const qr_int d = rg.d, e = rg.e, w = std::abs(a.k);
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int m = flow.mass ? 1 : 0, q = flow.volume ? 1 : 0;
  // Two blocks of 2 nc + 6 variables and four scalars; nc = 3 without flows gives 28.
  const qr_int n = 4 * nc + 16 + 2 * (m + q);
  t.vars += n;
  t.eqs += n;
  // A key component adds 2 nonzeros, one for each slack in its factor, and only inside d..e, where
  // the equilibrium rows are.
  t.nnz += 4 * (a.h_flag > 0 ? 1 : 0) + 4 * (a.v_flag > 0 ? 1 : 0) + 7 * nc + 7 * (e - d) + 47 +
           2 * (w != 0 && d <= w && w <= e ? 1 : 0) + m * (nc + e - d + 5 + 6 * q);
  add_fugacity_nonzeros(a, nc, a.phase_code, false, t.nnz);
  if (a.phase_code == -2) t.nnz += second_liquid_nonzeros(a.spc, a.thermo_opt, a.ids, nc, e);
}

// Gives out positions after `*a.pos`, the last one in use, and leaves the new last one there. With
// 10 on entry the four scalars take 11 to 14 and the blocks follow.
void KAV_FLASHENT_SLK_VL_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos;
  for (int word : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_SLACKV, FLASHENT_IDX_SLACKL})
    idx_word(word) = ++p, own(word);
  place_block(p, V, flow, nc, gap, true, nc);
  place_block(p, L, flow, nc, gap, true, nc);
  // There is no water phase here, so its words point at a position already given out and are not
  // marked as owned.
  idx_word(FLASHENT_IDX_WFRAC) = p;
  alias_slot(FLASHENT_IDX_WSLOT, p);
  *a.pos = p;
}

void KAV_FLASHENT_SLK_VL_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  slk_vl_rows(a, PlainIo{{x, f}, &p});
}

// Runs the same row template with derivative-carrying numbers, so a change to the rows reaches
// values and derivatives together.
void G_KAV_FLASHENT_SLK_VL_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { slk_vl_rows(a, io); });
}

}  // namespace qrorb::flashent
