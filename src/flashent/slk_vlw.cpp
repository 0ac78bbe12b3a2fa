// Complementarity formulation, three-phase case (phase code 3): a vapour, a liquid and a
// water-rich liquid, each with a full composition, three slacks and the extended vapour
// fraction. The relaxed component w has its equilibrium rows multiplied on one side by a factor
// 1 - slack.
#include <cstdlib>

#include "flashent/case_io.h"
#include "flashent/cases.h"

namespace qrorb::flashent {

namespace {

using case_slots::V, case_slots::L, case_slots::W;

// Writes three blocks of equal shape, vapour, liquid and water-rich liquid, then seven closing
// rows. The component balances stand in the liquid block, while the other two blocks hold the
// equilibrium rows: vapour with liquid, then water-rich liquid with one of the others.
template <class Io>
void slk_vlw_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  if (nc < 1) return;
  const Range rg = clamp_range(a.d, a.e, nc, true);
  const qr_int d = rg.d, e = rg.e, w = a.k;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  auto comp = [&](int slot, qr_int i) { return X.slot(slot, FLASHENT_IDX_COMP, i); };
  auto fug = [&](int slot, qr_int i) { return X.slot(slot, FLASHENT_IDX_FUGC, i); };
  // Mole fraction times fugacity coefficient, the quantity that equilibrium makes equal between
  // two phases.
  auto term = [&](int slot, qr_int i) { return comp(slot, i) * fug(slot, i); };

  const T vfrac = X(FLASHENT_IDX_VFRAC), lfrac = X(FLASHENT_IDX_LFRAC), wfrac = X(FLASHENT_IDX_WFRAC);
  const T slv = X(FLASHENT_IDX_SLACKV), sll = X(FLASHENT_IDX_SLACKL), slw = X(FLASHENT_IDX_SLACKW);
  // Each fraction is a variable here, so a host row touches 7 variables, one more than with an
  // expression for the liquid fraction.
  auto mix = [&](qr_int pos, int item) {
    return X.host(pos) - vfrac * X.slot(V, item) - lfrac * X.slot(L, item) - wfrac * X.slot(W, item);
  };
  out.host(a.h_row, mix(a.enth, FLASHENT_IDX_ENTH));
  out.host(a.v_row, mix(a.mvol, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);
  // Vapour.
  state_rows(
      out, X, a, flow, V, kV, [&] { return slot_mw(io, a, V, 1, e); }, X.slot(V, FLASHENT_IDX_MOLE) - vfrac * feed);
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d) {
      out.next(comp(L, i));
    } else if (i > e) {
      out.next(comp(V, i));
    } else {
      T vap = term(V, i), liq = term(L, i);
      // A positive w relaxes the vapour's side and a negative one the liquid's. At sll = 0 the
      // factor is 1 and the equilibrium is unchanged.
      if (w > 0 && i == w) vap = vap * (1.0 - sll);
      if (w < 0 && i == -w) liq = liq * (1.0 - sll);
      out.next(vap - liq);
    }
  }
  auto sum_row = [&](int slot, qr_int first, qr_int last) {
    T sum = X.slot(slot, FLASHENT_IDX_SUM);
    for (qr_int i = first; i <= last; ++i) sum = sum - comp(slot, i);
    out.next(sum);
  };
  sum_row(V, 1, e);
  for (qr_int i = 1; i <= nc; ++i) out.next(i >= d && i <= e ? fug(V, i) - io.phi(kV, i) : 1.0 - fug(V, i));

  // Liquid.
  state_rows(
      out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, d, nc); },
      feed - X.slot(V, FLASHENT_IDX_MOLE) - X.slot(L, FLASHENT_IDX_MOLE) - X.slot(W, FLASHENT_IDX_MOLE));
  // One balance per component. Below d it is in the vapour only, above e in the two liquids only,
  // and between them in all three phases.
  for (qr_int i = 1; i <= nc; ++i) {
    const T zi = X.host(a.z, i);
    if (i < d)
      out.next(zi - vfrac * comp(V, i));
    else if (i > e)
      out.next(zi - lfrac * comp(L, i) - wfrac * comp(W, i));
    else
      out.next(zi - vfrac * comp(V, i) - lfrac * comp(L, i) - wfrac * comp(W, i));
  }
  sum_row(L, d, nc);
  // Unlike in the two-phase case, components above e keep real coefficients, because the
  // equilibrium between the two liquids below reads them.
  for (qr_int i = 1; i <= nc; ++i) out.next(i < d ? 10.0 - fug(L, i) : fug(L, i) - io.phi(kL, i));

  // Water-rich liquid.
  state_rows(
      out, X, a, flow, W, kW, [&] { return slot_mw(io, a, W, d, nc); }, X.slot(W, FLASHENT_IDX_MOLE) - wfrac * feed);
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < d) {
      // The liquid's mole fraction below d was set to 0 in the vapour block; this does the same
      // for the water-rich liquid.
      out.next(comp(W, i));
    } else if (i <= e) {
      // Up to e the water-rich liquid is matched with the vapour, so together with the first
      // equilibrium row all three phases agree. Only the water-rich liquid's slack is needed in
      // the factor.
      T vap = term(V, i), wat = term(W, i);
      if (w > 0 && i == w) wat = wat * (1.0 - slw);
      if (w < 0 && i == -w) vap = vap * (1.0 - slw);
      out.next(vap - wat);
    } else {
      // Above e there is no vapour to match, so the two liquids are compared directly. Either may
      // vanish, hence both slacks in the factor.
      T liq = term(L, i), wat = term(W, i);
      if (w > 0 && i == w) wat = wat * ((1.0 - slw) * (1.0 - sll));
      if (w < 0 && i == -w) liq = liq * ((1.0 - slw) * (1.0 - sll));
      out.next(liq - wat);
    }
  }
  sum_row(W, d, nc);
  for (qr_int i = 1; i <= nc; ++i) out.next(i < d ? 10.0 - fug(W, i) : fug(W, i) - io.phi(kW, i));

  // Closing and complementarity rows.
  const T vsum = X.slot(V, FLASHENT_IDX_SUM);
  // The vapour's sum is the reference. With the water-rich liquid gone, slw = 0.1 and the other
  // slacks 0: its sum is 0.1 below the vapour's, and the liquid's sum equals it.
  out.next(vsum - X.slot(L, FLASHENT_IDX_SUM) + slv - sll);
  out.next(vsum - X.slot(W, FLASHENT_IDX_SUM) + slv - slw);
  // The smaller of the two liquid slacks counts, so VFRACX exceeds vfrac only when both liquids
  // have vanished. The vapour's slack takes it below 0.
  out.next(X(FLASHENT_IDX_VFRACX) - vfrac + slv - guarded::dmin(sll, slw, a.t));
  out.next(complementarity(slv, slv - vfrac, a.s));
  out.next(complementarity(sll, sll - lfrac, a.s));
  out.next(complementarity(slw, slw - wfrac, a.s));
  // Needed because all three fractions are variables; without it the system would be one equation
  // short.
  out.next(1.0 - vfrac - lfrac - wfrac);
}

}  // namespace

// Keeps step with the rows above; a change to the branches on d, e or w there changes the formula
// here.
void KAV_FLASHENT_SLK_VLW_NMZ(const CountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Range rg = count_range(a, nc, true);
  const qr_int d = rg.d, e = rg.e, w = std::abs(a.k);
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int m = flow.mass ? 1 : 0, q = flow.volume ? 1 : 0;
  // Seven scalars and three blocks of 2 nc + 6; nc = 3 without flows gives 43.
  const qr_int n = 6 * nc + 25 + 3 * (m + q);
  t.vars += n;
  t.eqs += n;
  // A key component adds 2 nonzeros in either range: between d and e one slack in each of two
  // rows, above e both slacks in one row. Below d it has no equilibrium row and adds none.
  t.nnz += 7 * (a.h_flag > 0 ? 1 : 0) + 7 * (a.v_flag > 0 ? 1 : 0) + 16 * nc + 8 * e - 16 * d + 81 +
           2 * (w != 0 && d <= w && w <= e ? 1 : 0) + 2 * (e < w && w <= nc ? 1 : 0) +
           m * (2 * nc + e - 2 * d + 8 + 9 * q);
  add_fugacity_nonzeros(a, nc, 1, false, t.nnz);
  // The two equal calls stand for the two liquids, whose fugacity rows have the same pattern.
  add_fugacity_nonzeros(a, nc, -1, true, t.nnz);
  add_fugacity_nonzeros(a, nc, -1, true, t.nnz);
}

// Positions follow `*a.pos` in the order of the list, then the three blocks, all with nc
// components. With 10 on entry VFRACX is at 11 and SLACKW at 17.
void KAV_FLASHENT_SLK_VLW_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (nc < 1) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos;
  for (int word : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_LFRAC, FLASHENT_IDX_WFRAC,
                   FLASHENT_IDX_SLACKV, FLASHENT_IDX_SLACKL, FLASHENT_IDX_SLACKW})
    idx_word(word) = ++p, own(word);
  for (int slot : {V, L, W}) place_block(p, slot, flow, nc, gap, true, nc);
  *a.pos = p;
}

void KAV_FLASHENT_SLK_VLW_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  slk_vlw_rows(a, PlainIo{{x, f}, &p});
}

// Takes the same path as the plain version with derivative-carrying numbers, so the branches on d,
// e and w are the same in both.
void G_KAV_FLASHENT_SLK_VLW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { slk_vlw_rows(a, io); });
}

}  // namespace qrorb::flashent
