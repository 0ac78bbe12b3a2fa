// Electrolyte formulation, vapour-liquid-water case (phase code 3): a vapour slot, a liquid slot
// carrying the chemistry, and a water-rich second liquid in the W slot, each with a fraction of
// the flashed flow and a slack that lets it vanish.
#include <cstdlib>

#include "flashent/elc_cases.h"
#include "flashent/elc_rows.h"
#include "flashent/kinks.h"
#include "qrorb/option_words.h"

namespace qrorb::flashent {

namespace {

template <class Io>
void elc_vlw_rows(const ElcResArgs& a, const Io& io) {
  using T = typename Io::T;
  const qr_int nc = a.nc, ns = a.ch.nsrxn, k1 = a.d, k2 = a.e, key = a.o.key;
  const ElcChem& ch = a.ch;
  const ElcOpts& o = a.o;
  const Vars<Io> X{io};
  Rows<Io> out{io, *a.row};
  auto y = [&](qr_int i) { return X.slot(kVS, FLASHENT_IDX_COMP, i); };
  auto x = [&](qr_int i) { return X.slot(kLS, FLASHENT_IDX_COMP, i); };
  auto w = [&](qr_int i) { return X.slot(kWS, FLASHENT_IDX_COMP, i); };
  auto fug = [&](int slot, qr_int i) { return X.slot(slot, FLASHENT_IDX_FUGC, i); };

  const T vfrac = X(FLASHENT_IDX_VFRAC), lfrac = X(FLASHENT_IDX_LFRAC), wfrac = X(FLASHENT_IDX_WFRAC);
  const T slw = X(FLASHENT_IDX_SLACKW);
  const Split<T> v = o.slk != 0 ? Split<T>{vfrac, X(FLASHENT_IDX_SLACKV)} : plain_split(vfrac);
  const Split<T> l = o.slk != 0 ? Split<T>{lfrac, X(FLASHENT_IDX_SLACKL)} : plain_split(lfrac);
  const SolidShare<T> sol = solid_share(io, a);
  const T feed = X.host(a.feed);
  const T vm = X.slot(kVS, FLASHENT_IDX_MOLE), lm = X.slot(kLS, FLASHENT_IDX_MOLE),
          wm = X.slot(kWS, FLASHENT_IDX_MOLE);

  host_rows(out, X, a, ns, {kVS, kLS, kWS});

  // Vapour slot.
  elc_state_rows(out, X, a, kVS, kV, 1, k2, vm - v.share * (lm + vm + wm));
  for (qr_int i = 1; i < k1; ++i) out.next(x(i));
  for (qr_int i = k1; i <= k2; ++i) {
    if (molecular(ch.c(i))) {
      T vap = y(i) * fug(kVS, i), liq = x(i) * fug(kLS, i);
      if (key > 0 && i == key) vap = vap * (1.0 - l.slack);
      if (key < 0 && i == -key) liq = liq * (1.0 - l.slack);
      out.next(vap - liq);
    } else {
      out.next(y(i));
    }
  }
  for (qr_int i = k2 + 1; i <= nc; ++i) out.next(y(i));
  {
    T sum = X.slot(kVS, FLASHENT_IDX_SUM);
    for (qr_int i = 1; i <= k2; ++i) sum = sum - y(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i)
    out.next(i >= k1 && i <= k2 && molecular(ch.c(i)) ? fug(kVS, i) - io.phi(kV, i) : 1.0 - fug(kVS, i));

  // Liquid slot.
  T gen(0.0);
  for (qr_int i = 1; i <= nc; ++i) gen = gen + X(kRGENC, i);
  elc_state_rows(out, X, a, kLS, kL, k1, nc, sol.a * feed - vm - lm - wm - gen - salt_sum(X, ns));
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    const T zf = X.host(a.z, i) * feed;
    const T liquids = lm * X(kLRCOMP, i) + w(i) * wm + X(kRGENC, i);
    if (i < k1)
      out.next(zf - y(i) * vm);
    else if (i > k2 || c == 3)
      out.next(zf - liquids);
    else if (molecular(c))
      out.next(zf - y(i) * vm - liquids);
    else if (c == 4)
      out.next(less_keyed_salts(zf - X(kRGENC, i), ch, X, i));
    else if (fixed_out(c))
      out.next(X(kLRCOMP, i));
    else
      out.next(zf - X(kRGENC, i));
  }
  {
    T sum = X.slot(kLS, FLASHENT_IDX_SUM);
    for (qr_int i = k1; i <= nc; ++i) sum = sum - x(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < k1)
      out.next(10.0 - fug(kLS, i));
    else if (i > k2 || molecular(ch.c(i)))
      out.next(fug(kLS, i) - io.phi(kL, i));
    else
      out.next(fug(kLS, i));
  }
  liquid_fraction_rows(out, X, a, k1);

  // Water slot.
  elc_state_rows(out, X, a, kWS, kW, 1, nc, wm - wfrac * (vm + lm + wm));
  for (qr_int i = 1; i < k1; ++i) out.next(w(i));
  const T relax = (1.0 - l.slack) * (1.0 - slw);
  for (qr_int i = k1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    if (molecular(c)) {
      T liq = x(i) * fug(kLS, i), wat = w(i) * fug(kWS, i);
      if (key > 0 && i == key) wat = wat * relax;
      if (key < 0 && i == -key) liq = liq * relax;
      out.next(liq - wat);
    } else if (c == 3) {
      out.next(x(i) * guarded::dexp1(X(kLACTC, i)) - w(i) * guarded::dexp1(X(kWACTC, i)));
    } else {
      out.next(w(i));
    }
  }
  {
    T sum = X.slot(kWS, FLASHENT_IDX_SUM);
    for (qr_int i = k1; i <= nc; ++i) sum = sum - w(i);
    out.next(sum);
  }
  for (qr_int i = 1; i <= nc; ++i) {
    if (i < k1)
      out.next(10.0 - fug(kWS, i));
    else if (i > k2 || molecular(ch.c(i)))
      out.next(fug(kWS, i) - io.phi(kW, i));
    else
      out.next(fug(kWS, i));
  }
  for (qr_int i = 1; i <= nc; ++i) out.next(X(kWACTC, i) - io.lngam(kW, i));

  // Phase split.
  const T sums = X.slot(kVS, FLASHENT_IDX_SUM) + v.slack;
  out.next(sums - X.slot(kLS, FLASHENT_IDX_SUM) - l.slack);
  out.next(sums - X.slot(kWS, FLASHENT_IDX_SUM) - slw);
  if (o.slk == 1) {
    const T slv = X(FLASHENT_IDX_SLACKV), sll = X(FLASHENT_IDX_SLACKL);
    out.next(X(FLASHENT_IDX_VFRACX) - vfrac + slv - guarded::dmin(sll, slw, o.epsmin));
    out.next(complementarity(slv, slv - vfrac, o.epsph));
    out.next(complementarity(sll, sll - lfrac, o.epsph));
    out.next(complementarity(slw, slw - wfrac, o.epsph));
    out.next(1.0 - vfrac - lfrac - wfrac);
  } else {
    out.next(X(FLASHENT_IDX_VFRACX) - v.share + v.slack - min_mean(l.slack, slw));
    out.next(complementarity(slw, slw - wfrac, o.epsph));
    out.next(1.0 - wfrac - v.share - l.share);
  }

  chem_rows(out, X, a, kCaseVLW);
  product_rows(out, X, a, sol.s, {kVS, kLS, kWS}, [&](qr_int i) {
    const qr_int c = ch.c(i);
    return molecular(c) || c == 3 ? y(i) * vm + x(i) * lm + w(i) * wm : T(0.0);
  });
}

}  // namespace

void KAV_FLASHENT_ELC_VLW_NMZ(const ElcCountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp), ns = a.ch.nsrxn;
  const ElcChem& ch = a.ch;
  const Range rg = a.spc == 3 || a.thermo_opt == nullptr
                       ? Range{1, nc}
                       : clamp_range(a.thermo_opt[THERMO_OPT_DIST_FIRST - 1], a.thermo_opt[THERMO_OPT_DIST_LAST - 1],
                                     nc, false);
  const qr_int g1 = rg.d, g2 = rg.e, r0 = g1 - 1 > 0 ? g1 - 1 : 0;
  const qr_int m = a.flow.count(), e = a.o.eqform == 2 ? 1 : 0, key = std::abs(a.o.key);
  const qr_int n = (m + 6 + 2 * nc) + (m + 6 + 4 * nc + e * nc) + (m + 6 + 3 * nc) + (a.o.slk == 1 ? 7 : 5);
  t.vars += n;
  t.eqs += n;
  const qr_int mv = (a.flow.mass ? 1 : 0), vv = (a.flow.volume ? 1 : 0);
  t.nnz += ((a.h_row > 0 ? 1 : 0) + (a.v_row > 0 ? 1 : 0)) * (8 + 2 * ns);
  // Vapour slot.
  t.nnz += mv * (g2 + 2) + vv * 3 + 4 + 4 + 2 * (g2 + 3) + r0;
  for (qr_int i = g1; i <= g2; ++i) t.nnz += molecular(ch.c(i)) ? (i == key ? 5 : 4) : 1;
  t.nnz += nc - g2 + g2 + 1;
  if (a.thermo_opt != nullptr) {
    const qr_int one = 1;
    KAV_FUGNZ(&a.spc, a.ncomp, a.ids, a.thermo_opt, &one, &t.nnz);
  }
  // Liquid slot.
  t.nnz += mv * (nc - g1 + 3) + vv * 3 + 4 + nc + ns + (a.nsolid > 0 ? 1 : 0) + 4 + 2 * (nc - g1 + 4) + 4 * r0;
  for (qr_int i = g1; i <= g2; ++i) {
    const qr_int c = ch.c(i);
    if (molecular(c))
      t.nnz += 9;
    else if (c == 3)
      t.nnz += 7;
    else if (c == 4)
      t.nnz += salt_balance_nonzeros(ch, i);
    else
      t.nnz += fixed_out(c) ? 1 : 3;
  }
  t.nnz += 7 * (nc - g2) + nc - g1 + 2;
  with_last_distributing(a.thermo_opt, nc, [&] { fugacity_nonzeros_e(a, -1, t.nnz); });
  t.nnz += r0;
  for (qr_int i = g1; i <= nc; ++i) t.nnz += molecular(ch.c(i)) || ch.c(i) == 3 ? 2 : 1;
  t.nnz += 2 * nc * e;
  activity_nonzeros(a, t.nnz);
  // Water slot.
  t.nnz += mv * (nc + 2) + vv * 3 + 4 + 4 + 2 * (nc - g1 + 4) + r0;
  for (qr_int i = g1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    t.nnz += molecular(c) ? (i == key ? 6 : 4) : (c == 3 ? 4 : 1);
  }
  t.nnz += nc - g1 + 2;
  with_last_distributing(a.thermo_opt, nc, [&] { fugacity_nonzeros_e(a, -1, t.nnz); });
  activity_nonzeros(a, t.nnz);
  t.nnz += a.o.slk == 1 ? 22 : 17;
  KAV_FLASHENT_ELC_CHEM_NMZ(nc, ch, kCaseVLW, a.o.slk, t);
  // Product stream.
  t.eqs += mv + (a.flow.volume ? 1 : 0) + 5 + nc;
  t.nnz += mv * (nc + 2) + vv * 3 + 5 * ns + (a.nsolid > 0 ? 30 : 24);
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    t.nnz += molecular(c) || c == 3 ? 8 : (fixed_out(c) ? 4 : 2);
  }
  t.nnz += product_key_nonzeros(ch, nc);
}

void KAV_FLASHENT_ELC_VLW_IDX(const ElcPlaceArgs& a) {
  const qr_int nc = first_count(a.ncomp);
  const qr_int gap = substream_gap(a.nss, a.ncomp, a.flow.count());
  qr_int p = *a.pos;
  for (int word : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_LFRAC, FLASHENT_IDX_WFRAC})
    idx_word(word) = ++p, own(word);
  idx_word(FLASHENT_IDX_SLACKV) = a.o.slk != 0 ? ++p : p;
  idx_word(FLASHENT_IDX_SLACKL) = a.o.slk != 0 ? ++p : p;
  idx_word(FLASHENT_IDX_SLACKW) = ++p;
  if (a.o.slk != 0) own(FLASHENT_IDX_SLACKV), own(FLASHENT_IDX_SLACKL);
  own(FLASHENT_IDX_SLACKW);
  place_block(p, kVS, a.flow, nc, gap, true, nc);
  place_block(p, kLS, a.flow, nc, gap, true, nc);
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
  place_block(p, kWS, a.flow, nc, gap, true, nc);
  idx_word(kWACTC) = p + 1;
  own(kWACTC, nc);
  p += nc;
  KAV_FLASHENT_ELC_CHEM_IDX(p, nc, a.ch, a.o.slk);
  *a.pos = p;
}

void KAV_FLASHENT_ELC_VLW_RES(const ElcResArgs& a, const double* x, double* f, const ElcProps& p) {
  elc_vlw_rows(a, ElcPlainIo{x, f, &p});
}

void G_KAV_FLASHENT_ELC_VLW_RES(qr_int g_p, const ElcResArgs& a, Active x, ActiveOut f, const ElcTwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { elc_vlw_rows(a, io); });
}

}  // namespace qrorb::flashent
