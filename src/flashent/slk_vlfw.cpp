// Complementarity formulation, two-phase case with free water (phase code 0 with a free-water
// component): a vapour, a hydrocarbon liquid and a free-water slot. The liquid fraction is the
// expression 1 - VFRAC - WFRAC; three slacks and VFRACX let any phase vanish.
#include "flashent/case_io.h"
#include "flashent/cases.h"

namespace qrorb::flashent {

namespace {

using case_slots::V, case_slots::L, case_slots::W;

// Writes the vapour block, the liquid block, the one-component water block and six closing rows,
// in that order. It writes nothing when there is no free-water component; the count and the
// positions leave on the same test.
template <class Io>
void slk_vlfw_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Range rg = clamp_range(a.d, a.e, nc, true);
  const qr_int d = rg.d, e = rg.e;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  auto y = [&](qr_int i) { return X.slot(V, FLASHENT_IDX_COMP, i); };
  auto x = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_COMP, i); };
  auto phv = [&](qr_int i) { return X.slot(V, FLASHENT_IDX_FUGC, i); };
  auto phl = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_FUGC, i); };

  const T vfrac = X(FLASHENT_IDX_VFRAC), wfrac = X(FLASHENT_IDX_WFRAC);
  const T slv = X(FLASHENT_IDX_SLACKV), sll = X(FLASHENT_IDX_SLACKL), slw = X(FLASHENT_IDX_SLACKW);
  // Because the liquid fraction is an expression, the three fractions add up to 1 by construction
  // and no closing row is needed. Each row that uses it depends on both vfrac and wfrac.
  const T lf = 1.0 - vfrac - wfrac;
  // The host's property less the three phases' shares. It touches 6 variables: the host's, two
  // fractions and three slot values, which is the 6 per host row in the count.
  auto mix = [&](qr_int pos, int item) {
    return X.host(pos) - vfrac * X.slot(V, item) - lf * X.slot(L, item) - wfrac * X.slot(W, item);
  };
  out.host(a.h_row, mix(a.enth, FLASHENT_IDX_ENTH));
  out.host(a.v_row, mix(a.mvol, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);
  state_rows(
      out, X, a, flow, V, kV, [&] { return slot_mw(io, a, V, 1, e); }, X.slot(V, FLASHENT_IDX_MOLE) - vfrac * feed);
  // Equilibrium holds for d..e only; outside it the row sets to 0 the mole fraction of the phase
  // the component cannot enter.
  for (qr_int i = 1; i <= nc; ++i) out.next(i < d ? x(i) : (i > e ? y(i) : y(i) * phv(i) - x(i) * phl(i)));
  {
    T sum = X.slot(V, FLASHENT_IDX_SUM);
    for (qr_int i = 1; i <= e; ++i) sum = sum - y(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i) out.next(i >= d && i <= e ? phv(i) - io.phi(kV, i) : 1.0 - phv(i));

  const T wcomp = X.slot(W, FLASHENT_IDX_COMP);
  // The liquid's molar flow closes the overall balance: the feed less all three phases. The
  // vapour's and the water's flows come from their fractions instead.
  state_rows(
      out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, d, nc); },
      feed - X.slot(V, FLASHENT_IDX_MOLE) - X.slot(L, FLASHENT_IDX_MOLE) - X.slot(W, FLASHENT_IDX_MOLE));
  for (qr_int i = 1; i <= nc; ++i) {
    const T zi = X.host(a.z, i);
    if (i < d) {
      out.next(zi - vfrac * y(i));
    } else if (i > e) {
      out.next(zi - lf * x(i));
    } else {
      T row = zi - vfrac * y(i) - lf * x(i);
      // Free water carries one component, so only that component's balance has a third share.
      if (i == nfw) row = row - wfrac * wcomp;
      out.next(row);
    }
  }
  {
    T sum = X.slot(L, FLASHENT_IDX_SUM);
    for (qr_int i = d; i <= nc; ++i) sum = sum - x(i);
    out.next(sum);
  }
  // Below d the coefficient is fixed at 10 and above e at 0, as no equilibrium row reads it there.
  for (qr_int i = 1; i <= nc; ++i) out.next(i < d ? 10.0 - phl(i) : (i > e ? phl(i) : phl(i) - io.phi(kL, i)));

  // The water block takes the vapour's side of the water equilibrium, y times its coefficient, as
  // the value to match.
  free_water_rows(out, X, a, flow, nfw, X.slot(W, FLASHENT_IDX_MOLE) - wfrac * feed, y(nfw) * phv(nfw));

  const T vsum = X.slot(V, FLASHENT_IDX_SUM);
  // With the vapour as reference, each liquid's sum equals the vapour's plus slv less that
  // liquid's own slack.
  out.next(vsum - sll - X.slot(L, FLASHENT_IDX_SUM) + slv);
  out.next(vsum - slw - X.slot(W, FLASHENT_IDX_SUM) + slv);
  // VFRACX passes 1 only when both liquids have vanished, since the smaller slack counts. With
  // vfrac = 1, sll = 0.2 and slw = 0.5 it is about 1.2, and with slw = 0 it stays near 1. The
  // minimum is smoothed with `a.t` so that the row keeps a derivative where the slacks cross.
  out.next(X(FLASHENT_IDX_VFRACX) - guarded::dmin(sll, slw, a.t) - vfrac + slv);
  out.next(complementarity(slv, slv - vfrac, a.s));
  // The same as sll less the liquid fraction. With vfrac = 0.7 and wfrac = 0.3 the liquid is gone
  // and its slack is free to be positive.
  out.next(complementarity(sll, ((sll - 1.0) + vfrac) + wfrac, a.s));
  out.next(complementarity(slw, slw - wfrac, a.s));
}

}  // namespace

// The count for the rows above; both read the range through a clamp with the same last argument,
// so d and e must stay in step.
void KAV_FLASHENT_SLK_VLFW_NMZ(const CountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp);
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Range rg = count_range(a, nc, true);
  const qr_int d = rg.d, e = rg.e;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int m = flow.mass ? 1 : 0, q = flow.volume ? 1 : 0;
  // Six scalars, two blocks of 2 nc + 6 and a water block of 8. For nc = 3 without flows this is
  // 38.
  const qr_int n = 4 * nc + 26 + 3 * (m + q);
  t.vars += n;
  t.eqs += n;
  // The water term adds one nonzero to its balance, not two: wfrac is already there through the
  // liquid fraction, so only the water's mole fraction is new.
  t.nnz += 6 * (a.h_flag > 0 ? 1 : 0) + 6 * (a.v_flag > 0 ? 1 : 0) + 8 * nc + 7 * (e - d) - d + 80 +
           (d <= nfw && nfw <= e ? 1 : 0) + m * (nc + e - d + 7 + 9 * q);
  // One call for each phase with a composition, 1 for the vapour and -1 for the liquid.
  add_fugacity_nonzeros(a, nc, 1, false, t.nnz);
  add_fugacity_nonzeros(a, nc, -1, false, t.nnz);
}

// LFRAC gets no position, since the rows work the liquid fraction out. With 10 on entry the
// scalars take 11 to 16 in the order listed, then come the blocks.
void KAV_FLASHENT_SLK_VLFW_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (free_water(a.nfw, nc) == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos;
  for (int word : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_WFRAC, FLASHENT_IDX_SLACKV,
                   FLASHENT_IDX_SLACKL, FLASHENT_IDX_SLACKW})
    idx_word(word) = ++p, own(word);
  place_block(p, V, flow, nc, gap, true, nc);
  place_block(p, L, flow, nc, gap, true, nc);
  // The water block has room for one mole fraction and one coefficient, whatever nc is.
  place_block(p, W, flow, 1, gap, true, 1);
  *a.pos = p;
}

void KAV_FLASHENT_SLK_VLFW_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  slk_vlfw_rows(a, PlainIo{{x, f}, &p});
}

// Derivatives come from the same template as the values; the type of `io` decides which.
void G_KAV_FLASHENT_SLK_VLFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { slk_vlfw_rows(a, io); });
}

}  // namespace qrorb::flashent
