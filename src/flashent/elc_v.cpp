// Electrolyte formulation, vapour case (phase code 1): the whole flashed substream goes to the
// vapour slot except its salt components, whose moles go to the salt slot. No reactions.
#include "flashent/elc_cases.h"
#include "flashent/elc_rows.h"

namespace qrorb::flashent {

namespace {

// The salt species of the j-th salt component, 0 when there are more salt components than salt
// species (the component then stays in the vapour's balance).
qr_int salt_of(const ElcChem& ch, qr_int nc, qr_int i) {
  if (ch.c(i) != 4) return 0;
  qr_int j = 0;
  for (qr_int m = 1; m <= i && m <= nc; ++m) j += ch.c(m) == 4 ? 1 : 0;
  return j <= ch.nsalt ? j : 0;
}

template <class Io>
void elc_v_rows(const ElcResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc, ns = a.ch.nsalt;
  const ElcChem& ch = a.ch;
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  const T feed = X.host(a.feed), vmole = X.slot(kVS, FLASHENT_IDX_MOLE);
  host_rows(out, X, a, ns, {kVS});
  elc_state_rows(out, X, a, kVS, kV, 1, nc, feed - vmole - salt_sum(X, ns));
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int j = salt_of(ch, nc, i);
    const T zf = X.host(a.z, i) * feed;
    out.next(j > 0 ? zf - X(kSMOLE, j) : zf - X.slot(kVS, FLASHENT_IDX_COMP, i) * vmole);
  }
  const T total = vmole + salt_sum(X, ns);
  for (qr_int s = 1; s <= ns; ++s) {
    out.next(X.slot(kVS, FLASHENT_IDX_COMP, ch.spos(s)));
    out.next(X(kSFRAC, s) * total - X(kSMOLE, s));
    out.next(X(kSENTH, s) - io.sp_h(s));
    out.next(X(kSMVOL, s) - io.sp_v(s));
  }
}

}  // namespace

void KAV_FLASHENT_ELC_V_NMZ(const ElcCountArgs& a, Totals& t) {
  const qr_int n = first_count(a.ncomp), ns = a.ch.nsalt;
  const qr_int m = a.flow.count();
  t.vars += m + 5 + n + 4 * ns;
  t.eqs += m + 5 + n + 4 * ns;
  t.nnz += ((a.h_row > 0 ? 1 : 0) + (a.v_row > 0 ? 1 : 0)) * (2 * ns + 4);
  t.nnz += (a.flow.mass ? n + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += 2 * n + ns + 12;
  for (qr_int i = 1; i <= n; ++i) t.nnz += salt_of(a.ch, n, i) > 0 ? 3 : 4;
  t.nnz += ns * (ns + 9);
}

void KAV_FLASHENT_ELC_V_IDX(const ElcPlaceArgs& a) {
  const qr_int n = first_count(a.ncomp), ns = a.ch.nsalt;
  const qr_int gap = substream_gap(a.nss, a.ncomp, a.flow.count());
  qr_int p = *a.pos;
  idx_word(FLASHENT_IDX_VFRACX) = p + 1;
  place_block(p, kVS, a.flow, n, gap, false, 0);
  const qr_int r = p;
  idx_word(kVS + FLASHENT_IDX_SUM) = r;
  idx_word(kVS + FLASHENT_IDX_FUGC) = r;
  idx_word(FLASHENT_IDX_WFRAC) = r;
  alias_slot(kLS, r);
  alias_slot(kWS, r);
  if (ns > 0) {
    idx_word(kSFRAC) = r + 1;
    idx_word(kSMOLE) = r + 1 + ns;
    idx_word(kSENTH) = r + 1 + 2 * ns;
    idx_word(kSMVOL) = r + 1 + 3 * ns;
    for (int w : {kSFRAC, kSMOLE, kSENTH, kSMVOL}) own(w, ns);
    p = r + 4 * ns;
  } else {
    for (int w : {kSFRAC, kSMOLE, kSENTH, kSMVOL}) idx_word(w) = r;
  }
  *a.pos = p;
}

void KAV_FLASHENT_ELC_V_RES(const ElcResArgs& a, const double* x, double* f, const ElcProps& p) {
  elc_v_rows(a, ElcPlainIo{x, f, &p});
}

void G_KAV_FLASHENT_ELC_V_RES(qr_int g_p, const ElcResArgs& a, Active x, ActiveOut f, const ElcTwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { elc_v_rows(a, io); });
}

}  // namespace qrorb::flashent
