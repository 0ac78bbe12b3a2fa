// Electrolyte formulation, liquid case (phase code -1): one liquid slot on the true fractions of
// the chemistry, precipitated salts, and the product stream of liquid, salts and solids.
#include "flashent/elc_cases.h"
#include "flashent/elc_rows.h"

namespace qrorb::flashent {

namespace {

template <class Io>
void elc_l_rows(const ElcResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc, ns = a.ch.nsrxn;
  const ElcChem& ch = a.ch;
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  const SolidShare<T> sol = solid_share(io, a);
  const T feed = X.host(a.feed), lmole = X.slot(kLS, FLASHENT_IDX_MOLE);
  T gen(0.0);
  for (qr_int i = 1; i <= nc; ++i) gen = gen + X(kRGENC, i);

  host_rows(out, X, a, ns, {kLS});
  elc_state_rows(out, X, a, kLS, kL, 1, nc, sol.a * feed - lmole - gen - salt_sum(X, ns));
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    const T zf = X.host(a.z, i) * feed;
    if (c == 2)
      out.next(zf - X(kRGENC, i));
    else if (c == 4)
      out.next(less_keyed_salts(zf - X(kRGENC, i), ch, X, i));
    else if (fixed_out(c))
      out.next(X(kLRCOMP, i));
    else
      out.next(zf - X(kLRCOMP, i) * lmole - X(kRGENC, i));
  }
  liquid_fraction_rows(out, X, a, 1);
  chem_rows(out, X, a, kCaseL);
  product_rows(out, X, a, sol.s, {kLS}, [&](qr_int i) {
    const qr_int c = ch.c(i);
    return molecular(c) || c == 3 ? X.slot(kLS, FLASHENT_IDX_COMP, i) * lmole : T(0.0);
  });
}

}  // namespace

void KAV_FLASHENT_ELC_L_NMZ(const ElcCountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp), ns = a.ch.nsrxn;
  const ElcChem& ch = a.ch;
  const qr_int hv = (a.h_row > 0 ? 1 : 0) + (a.v_row > 0 ? 1 : 0);
  t.nnz += hv * (2 * ns + 4);
  const qr_int m = a.flow.count();
  t.vars += m;
  t.eqs += m;
  t.nnz += (a.flow.mass ? nc + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += 3 * nc + ns + 12 + (a.nsolid > 0 ? 1 : 0);
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    if (fixed_out(c))
      t.nnz += 1;
    else if (molecular(c) || c == 3)
      t.nnz += 5;
    else
      t.nnz += c == 4 ? salt_balance_nonzeros(ch, i) : 3;
    t.nnz += molecular(c) || c == 3 ? 2 : 1;
  }
  const qr_int e = a.o.eqform == 2 ? 1 : 0;
  t.nnz += 2 * nc * e;
  t.vars += 5 + 3 * nc + e * nc;
  t.eqs += 5 + 3 * nc + e * nc;
  activity_nonzeros(a, t.nnz);
  KAV_FLASHENT_ELC_CHEM_NMZ(nc, ch, kCaseL, a.o.slk, t);
  t.eqs += m + 5 + nc;
  t.nnz += (a.flow.mass ? nc + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += 5 * ns + (a.nsolid > 0 ? 20 : 14);
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    t.nnz += molecular(c) || c == 3 || fixed_out(c) ? 4 : 2;
  }
  t.nnz += product_key_nonzeros(ch, nc);
}

void KAV_FLASHENT_ELC_L_IDX(const ElcPlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  const qr_int gap = substream_gap(a.nss, a.ncomp, a.flow.count());
  qr_int p = *a.pos;
  idx_word(FLASHENT_IDX_VFRACX) = p + 1;
  alias_slot(kVS, p + 1);
  place_block(p, kLS, a.flow, nc, gap, false, 0);
  idx_word(kLRCOMP) = p + 1;
  own(kLRCOMP, nc);
  p += nc;
  if (a.o.eqform == 2) {
    idx_word(kLLCOMP) = p + 1;
    own(kLLCOMP, nc);
    p += nc;
  } else {
    idx_word(kLLCOMP) = p;
  }
  idx_word(kLACTC) = p + 1;
  own(kLACTC, nc);
  p += nc;
  idx_word(kLS + FLASHENT_IDX_SUM) = p;
  idx_word(kLS + FLASHENT_IDX_FUGC) = p;
  idx_word(FLASHENT_IDX_WFRAC) = p;
  alias_slot(kWS, p);
  KAV_FLASHENT_ELC_CHEM_IDX(p, nc, a.ch, a.o.slk);
  *a.pos = p;
}

void KAV_FLASHENT_ELC_L_RES(const ElcResArgs& a, const double* x, double* f, const ElcProps& p) {
  elc_l_rows(a, ElcPlainIo{x, f, &p});
}

void G_KAV_FLASHENT_ELC_L_RES(qr_int g_p, const ElcResArgs& a, Active x, ActiveOut f, const ElcTwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { elc_l_rows(a, io); });
}

}  // namespace qrorb::flashent
