// Rows and counts that several electrolyte cases share: the host mixture rows, the salt sums,
// the liquid's composition, log and activity rows, the two-phase split, and the product stream.
#pragma once

#include <initializer_list>

#include "flashent/elc_chem.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::flashent {

inline constexpr int kVS = FLASHENT_IDX_VSLOT, kLS = FLASHENT_IDX_LSLOT, kWS = FLASHENT_IDX_WSLOT;

// Class tests of the formulation (class codes are already read through ElcChem::c).
inline bool molecular(qr_int c) { return c == 1 || c == -1; }
inline bool fixed_out(qr_int c) { return c == 5 || c == -5; }
inline bool floored(qr_int c) { return c == 1 || c == 3; }

// Number of salt reactions keyed on component i.
inline qr_int salt_keys(const ElcChem& ch, qr_int i) {
  qr_int n = 0;
  for (qr_int k = 1; k <= ch.nsrxn; ++k) n += ch.salt_key(k) == i ? 1 : 0;
  return n;
}

// Nonzeros of a salt component's balance z F - RGENC - the salt flows keyed on it.
inline qr_int salt_balance_nonzeros(const ElcChem& ch, qr_int i) {
  const qr_int n = salt_keys(ch, i);
  return 3 + (n > 1 ? n : 1);
}

// The salt flows keyed on component i, subtracted from a row.
template <class T, class X>
T less_keyed_salts(T row, const ElcChem& ch, const X& x, qr_int i) {
  for (qr_int k = 1; k <= ch.nsrxn; ++k)
    if (ch.salt_key(k) == i) row = row - x(kSMOLE, k);
  return row;
}

// Molecular weight over components first..last of a slot's composition.
template <class Io>
typename Io::T elc_mw(const Io& io, const ElcResArgs& a, int slot, qr_int first, qr_int last) {
  return io.mw(last - first + 1, a.ids + (first - 1), idx_word(slot + FLASHENT_IDX_COMP) + first - 1);
}

// A slot's state rows: [mass] [volume], the molar-flow row given, then temperature, pressure,
// molar enthalpy and molar volume against the flashed stream and the slot's properties. The
// molecular weight over components first..last is formed only when the mass row is written.
template <class Io>
void elc_state_rows(Rows<Io>& out, const Vars<Io>& X, const ElcResArgs& a, int slot, int props, qr_int first,
                    qr_int last, const typename Io::T& mole_row) {
  const typename Io::T mole = X.slot(slot, FLASHENT_IDX_MOLE);
  if (a.flow.mass) out.next(X.slot(slot, FLASHENT_IDX_MASS) - elc_mw(out.io, a, slot, first, last) * a.fm * mole);
  if (a.flow.volume) out.next(X.slot(slot, FLASHENT_IDX_VOLU) - a.fv * mole * X.slot(slot, FLASHENT_IDX_MVOL));
  out.next(mole_row);
  out.next(X.slot(slot, FLASHENT_IDX_TEMP) - X.host(a.temp));
  out.next(X.slot(slot, FLASHENT_IDX_PRES) - X.host(a.pres));
  out.next(X.slot(slot, FLASHENT_IDX_ENTH) - out.io.enth(props));
  out.next(X.slot(slot, FLASHENT_IDX_MVOL) - out.io.vol(props));
}

// The sums over the salt slot: flows, flows times enthalpies, flows times molar volumes.
template <class Io>
typename Io::T salt_sum(const Vars<Io>& X, qr_int ns, int times = -1) {
  typename Io::T s(0.0);
  for (qr_int i = 1; i <= ns; ++i) s = s + (times < 0 ? X(kSMOLE, i) : X(kSMOLE, i) * X(times, i));
  return s;
}

// The host rows: feed enthalpy (molar volume) less that of the listed slots and the salts.
template <class Io>
void host_rows(Rows<Io>& out, const Vars<Io>& X, const ElcResArgs& a, qr_int ns, std::initializer_list<int> slots) {
  using T = typename Io::T;
  if (a.h_row > 0) {
    T r = X.host(a.feed) * X.host(a.enth);
    for (int s : slots) r = r - X.slot(s, FLASHENT_IDX_MOLE) * X.slot(s, FLASHENT_IDX_ENTH);
    out.host(a.h_row, r - salt_sum(X, ns, kSENTH));
  }
  if (a.v_row > 0) {
    T r = X.host(a.feed) * X.host(a.mvol);
    for (int s : slots) r = r - X.slot(s, FLASHENT_IDX_MOLE) * X.slot(s, FLASHENT_IDX_MVOL);
    out.host(a.v_row, r - salt_sum(X, ns, kSMVOL));
  }
}

// The liquid's composition rows from component d on (components before d get LRCOMP = 0),
// then its log rows (log form) and its activity rows.
template <class Io>
void liquid_fraction_rows(Rows<Io>& out, const Vars<Io>& X, const ElcResArgs& a, qr_int d) {
  using T = typename Io::T;
  const Io& io = out.io;
  for (qr_int i = 1; i <= a.nc; ++i) {
    const T lr = X(kLRCOMP, i), lc = X.slot(kLS, FLASHENT_IDX_COMP, i);
    const qr_int c = a.ch.c(i);
    if (i < d)
      out.next(lr);
    else if (floored(c))
      out.next(lc - guarded::dmax(lr, T(0.0), a.o.xfloor));
    else
      out.next(c == -1 ? lc - lr : lc);
  }
  if (a.o.eqform == 2)
    for (qr_int i = 1; i <= a.nc; ++i) out.next(X(kLLCOMP, i) - guarded::dlog1(X(kLRCOMP, i), a.o.lfloor));
  for (qr_int i = 1; i <= a.nc; ++i) out.next(X(kLACTC, i) - io.lngam(kL, i));
}

// The two-phase split of the vapour-liquid and liquid-liquid cases: the sums, the extended
// fraction and the complementarity rows. sv is the vapour slack in use.
template <class Io>
void two_phase_split_rows(Rows<Io>& out, const Vars<Io>& X, const ElcOpts& o, const typename Io::T& sv) {
  using T = typename Io::T;
  const T vfrac = X(FLASHENT_IDX_VFRAC), sll = X(FLASHENT_IDX_SLACKL);
  out.next(X.slot(kVS, FLASHENT_IDX_SUM) - X.slot(kLS, FLASHENT_IDX_SUM) + sv - sll);
  if (o.slk == 1) {
    const T slv = X(FLASHENT_IDX_SLACKV);
    out.next(X(FLASHENT_IDX_VFRACX) - vfrac + slv - sll);
    out.next(complementarity(slv, slv - vfrac, o.epsph));
  } else {
    out.next(X(FLASHENT_IDX_VFRACX) - vfrac - sll);
  }
  out.next(complementarity(sll, sll - 1.0 + vfrac, o.epsph));
}

// The product stream's rows. `takes(i)` is what the slots give of component i.
template <class Io, class Takes>
void product_rows(Rows<Io>& out, const Vars<Io>& X, const ElcResArgs& a, const typename Io::T& s,
                  std::initializer_list<int> slots, Takes&& takes) {
  using T = typename Io::T;
  const Io& io = out.io;
  const qr_int nc = a.nc, ns = a.ch.nsrxn;
  auto P = [&](int w) { return X.host(a.prod[w]); };
  const T pm = P(kPMole), feed = X.host(a.feed);
  if (a.flow.mass) out.next(P(kPMass) - io.mw(nc, a.ids, a.prod[kPComp]) * a.fm * pm);
  if (a.flow.volume) out.next(P(kPVolu) - a.fv * pm * P(kPMvol));
  {
    T r = pm;
    for (int sl : slots) r = r - X.slot(sl, FLASHENT_IDX_MOLE);
    out.next(r - s * feed - salt_sum(X, ns));
  }
  out.next(P(kPTemp) - X.host(a.temp));
  out.next(P(kPPres) - X.host(a.pres));
  for (int item : {FLASHENT_IDX_ENTH, FLASHENT_IDX_MVOL}) {
    T r = P(item == FLASHENT_IDX_ENTH ? kPEnth : kPMvol) * pm;
    for (int sl : slots) r = r - X.slot(sl, item) * X.slot(sl, FLASHENT_IDX_MOLE);
    if (a.nsolid > 0) r = r - X.host(a.smole) * X.host(item == FLASHENT_IDX_ENTH ? a.senth : a.smvol);
    out.next(r - salt_sum(X, ns, item == FLASHENT_IDX_ENTH ? kSENTH : kSMVOL));
  }
  for (qr_int i = 1; i <= nc; ++i) {
    T r = X.host(a.prod[kPComp], i) * pm;
    const qr_int c = a.ch.c(i);
    if (fixed_out(c))
      r = r - X.host(a.z, i) * feed;
    else
      r = r - takes(i);
    out.next(less_keyed_salts(r, a.ch, X, i));
  }
}

// Counts shared by the cases: the salt keys of the product's component rows.
inline qr_int product_key_nonzeros(const ElcChem& ch, qr_int nc) {
  qr_int n = 0;
  for (qr_int i = 1; i <= nc; ++i) n += salt_keys(ch, i);
  return n;
}

// THERMO_OPT word 14 set to NC for one call and given back afterwards.
template <class Call>
void with_last_distributing(qr_int* thermo_opt, qr_int nc, Call&& call) {
  if (thermo_opt == nullptr) return;
  const qr_int saved = thermo_opt[THERMO_OPT_DIST_LAST - 1];
  thermo_opt[THERMO_OPT_DIST_LAST - 1] = nc;
  call();
  thermo_opt[THERMO_OPT_DIST_LAST - 1] = saved;
}

// The fugacity and activity nonzeros of one slot.
inline void fugacity_nonzeros_e(const ElcCountArgs& a, qr_int side, qr_int& nnz) {
  if (a.thermo_opt == nullptr) return;
  KAV_FUGNZ_E(&a.spc, a.ncomp, &a.ch.cls->i, a.thermo_opt, &side, &nnz);
}
inline void activity_nonzeros(const ElcCountArgs& a, qr_int& nnz) {
  if (a.thermo_opt == nullptr) return;
  KAV_ACTNZ_E(&a.spc, a.ncomp, &a.ch.cls->i, a.thermo_opt, &nnz);
}

}  // namespace qrorb::flashent
