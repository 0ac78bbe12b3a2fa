// Complementarity formulation, liquid with free water (phase code -1 with a free-water
// component): a liquid that may hold every component and a free-water phase of pure water, with
// the slacks SLACKL and SLACKW. VFRACX runs past 0 or 1 by the slack of a vanished phase.
#include "flashent/case_io.h"
#include "flashent/cases.h"
#include "qrorb/thermo.h"

namespace qrorb::flashent {

namespace {

constexpr int L = FLASHENT_IDX_LSLOT, W = FLASHENT_IDX_WSLOT;

template <class Io>
void rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  auto x = [&](qr_int i) { return X.slot(L, FLASHENT_IDX_COMP, i); };

  const T lfrac = X(FLASHENT_IDX_LFRAC);
  const T sll = X(FLASHENT_IDX_SLACKL), slw = X(FLASHENT_IDX_SLACKW);
  out.host(a.h_row, X.host(a.enth) - lfrac * X.slot(L, FLASHENT_IDX_ENTH) - (1.0 - lfrac) * X.slot(W, FLASHENT_IDX_ENTH));
  out.host(a.v_row, X.host(a.mvol) - lfrac * X.slot(L, FLASHENT_IDX_MVOL) - (1.0 - lfrac) * X.slot(W, FLASHENT_IDX_MVOL));

  const T feed = X.host(a.feed);
  const T wcomp = X.slot(W, FLASHENT_IDX_COMP);
  state_rows(out, X, a, flow, L, kL, [&] { return slot_mw(io, a, L, 1, nc); },
             X.slot(L, FLASHENT_IDX_MOLE) - lfrac * feed);
  for (qr_int i = 1; i <= nc; ++i) {
    const T zi = X.host(a.z, i);
    out.next(i == nfw ? zi - (1.0 - lfrac) * wcomp - lfrac * x(i) : zi - lfrac * x(i));
  }
  {
    T sum = X.slot(L, FLASHENT_IDX_SUM);
    for (qr_int i = 1; i <= nc; ++i) sum = sum - x(i);
    out.next(sum);
  }
  const T lfugc = X.slot(L, FLASHENT_IDX_FUGC);
  out.next(lfugc - io.phi(kL, nfw));

  const T wmole = X.slot(W, FLASHENT_IDX_MOLE);
  state_rows(out, X, a, flow, W, kW, [&] { return T(component_mw(&a.ids[nfw - 1])); },
             X.slot(L, FLASHENT_IDX_MOLE) + wmole - feed);
  const T wfugc = X.slot(W, FLASHENT_IDX_FUGC);
  out.next(x(nfw) * lfugc - wcomp * wfugc);
  out.next(X.slot(W, FLASHENT_IDX_SUM) - wcomp);
  out.next(wfugc - io.phi(kW, 1));
  out.next(X.slot(L, FLASHENT_IDX_SUM) - X.slot(W, FLASHENT_IDX_SUM) + sll - slw);
  out.next(X(FLASHENT_IDX_VFRACX) - lfrac + sll - slw);
  out.next(complementarity(sll, sll - lfrac, a.s));
  out.next(complementarity(slw, slw - 1.0 + lfrac, a.s));
}

}  // namespace

void KAV_FLASHENT_SLK_LFW_NMZ(const CountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp);
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int m = flow.mass ? 1 : 0, q = flow.volume ? 1 : 0;
  qr_int f = 0;
  const qr_int liquid = -1;
  if (a.thermo_opt != nullptr) KAV_FUGTYPE(&a.spc, &nc, &nfw, a.thermo_opt, &liquid, &f);
  const qr_int n = nc + 19 + 2 * (m + q);
  t.vars += n;
  t.eqs += n;
  t.nnz += 6 * nc + 49 + f + 4 * (a.h_flag > 0 ? 1 : 0) + 4 * (a.v_flag > 0 ? 1 : 0) + m * (nc + 4 + 6 * q);
}

void KAV_FLASHENT_SLK_LFW_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (free_water(a.nfw, nc) == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos;
  idx_word(FLASHENT_IDX_VFRACX) = ++p;
  idx_word(FLASHENT_IDX_VFRAC) = idx_word(FLASHENT_IDX_LFRAC) = ++p;
  idx_word(FLASHENT_IDX_SLACKL) = ++p;
  idx_word(FLASHENT_IDX_SLACKW) = ++p;
  alias_slot(FLASHENT_IDX_VSLOT, p);
  place_block(p, L, flow, nc, gap, true, 1);
  place_block(p, W, flow, 1, gap, true, 1);
  *a.pos = p;
}

void KAV_FLASHENT_SLK_LFW_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  rows(a, PlainIo{x, f, &p});
}

void G_KAV_FLASHENT_SLK_LFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, [&] { rows(a, TwinIo{x, f, &p}); });
}

}  // namespace qrorb::flashent
