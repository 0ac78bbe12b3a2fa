// Clipped-fraction formulation, liquid with free water (phase code -1 with a free-water
// component): a hydrocarbon liquid and a free-water phase, no vapour. The liquid fraction LFRAC
// is clipped to [0, 1] wherever it multiplies; its excursion enters the closing row that ties the
// two summation variables.
#include "flashent/case_io.h"
#include "flashent/cases.h"
#include "qrorb/thermo.h"

namespace qrorb::flashent {

namespace {

using case_slots::L, case_slots::W;

template <class Io>
void clp_lfw_rows(const ResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc;
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};

  const T u = X(FLASHENT_IDX_LFRAC);
  // At LFRAC exactly 0 or 1 the clipped fraction follows LFRAC; an excursion only past the range.
  const T w = u > 1.0 ? T(1.0) : (u < 0.0 ? T(0.0) : u);
  const T bneg = u < 0.0 ? -u : T(0.0);
  const T bpos = u > 1.0 ? u - 1.0 : T(0.0);
  const T water_mole = X.slot(L, FLASHENT_IDX_MOLE) - X.host(a.feed) + X.slot(W, FLASHENT_IDX_MOLE);
  liquid_free_water_rows(out, X, a, flow, nc, nfw, w, water_mole);
  out.next(bneg - bpos + X.slot(L, FLASHENT_IDX_SUM) - X.slot(W, FLASHENT_IDX_SUM));
}

}  // namespace

void KAV_FLASHENT_CLP_LFW_NMZ(const CountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp);
  const qr_int nfw = free_water(a.nfw, nc);
  if (nfw == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int m = flow.mass ? 1 : 0, mv = flow.volume ? 1 : 0;
  qr_int ft = 0;
  const qr_int liquid = -1;
  if (a.thermo_opt != nullptr) KAV_FUGTYPE(&a.spc, &nc, &nfw, a.thermo_opt, &liquid, &ft);
  const qr_int n = nc + 16 + 2 * m + 2 * mv;
  t.vars += n;
  t.eqs += n;
  t.nnz += 6 * nc + 40 + (a.h_flag > 0 ? 4 : 0) + (a.v_flag > 0 ? 4 : 0) + m * (nc + 4) + 6 * mv + ft;
}

void KAV_FLASHENT_CLP_LFW_IDX(const PlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  if (free_water(a.nfw, nc) == 0) return;
  const Flow flow = flow_flags(a.mass, a.volume);
  const qr_int gap = substream_gap(a.nss, a.ncomp, flow.count());
  qr_int p = *a.pos + 1;
  for (int w : {FLASHENT_IDX_LFRAC, FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC}) idx_word(w) = p;
  own(FLASHENT_IDX_LFRAC);  // the rows read the liquid fraction; the vapour words share its position
  alias_slot(FLASHENT_IDX_VSLOT, p);
  place_block(p, L, flow, nc, gap, true, 1);
  place_block(p, W, flow, 1, gap, true, 1);
  *a.pos = p;
}

void KAV_FLASHENT_CLP_LFW_RES(const ResArgs& a, const double* x, double* f, const Props& p) {
  clp_lfw_rows(a, PlainIo{{x, f}, &p});
}

void G_KAV_FLASHENT_CLP_LFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { clp_lfw_rows(a, io); });
}

}  // namespace qrorb::flashent
