// Complementarity formulation, liquid with free water (phase code -1 with a free-water
// component): a liquid that may hold every component and a free-water phase of pure water, with
// the slacks SLACKL and SLACKW. VFRACX runs past 0 or 1 by the slack of a vanished phase.
#include "flashent/case_io.h"
#include "flashent/cases.h"
#include "qrorb/thermo.h"

namespace qrorb::flashent {

namespace {

using case_slots::L, case_slots::W;

template <class Io>
void slk_lfw_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  const T lfrac = X(FLASHENT_IDX_LFRAC);
  const T sll = X(FLASHENT_IDX_SLACKL), slw = X(FLASHENT_IDX_SLACKW);
  const T water_mole = X.slot(L, FLASHENT_IDX_MOLE) + X.slot(W, FLASHENT_IDX_MOLE) - X.host(a.feed);
  liquid_free_water_rows(out, X, a, flow, nc, nfw, lfrac, water_mole);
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
  // The rows read the liquid fraction; VFRAC shares its position.
  for (int w : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_LFRAC, FLASHENT_IDX_SLACKL, FLASHENT_IDX_SLACKW}) own(w);
  alias_slot(FLASHENT_IDX_VSLOT, p);
  place_block(p, L, flow, nc, gap, true, 1);
  place_block(p, W, flow, 1, gap, true, 1);
  *a.pos = p;
}

void KAV_FLASHENT_SLK_LFW_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  slk_lfw_rows(a, PlainIo{{x, f}, &p});
}

void G_KAV_FLASHENT_SLK_LFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { slk_lfw_rows(a, io); });
}

}  // namespace qrorb::flashent
