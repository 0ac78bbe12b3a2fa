// The chemistry rows that the four liquid cases of the electrolyte formulation share: ln K,
// equilibrium and complete reactions on the liquid's true fractions and activity coefficients,
// precipitated salts with their flows and properties, and the net generation of each component.
// The rows are one template on the scalar type, so the twin is the base on forward-mode values.
#pragma once

#include <cmath>

#include "flashent/elc_args.h"
#include "flashent/elc_setup.h"

namespace qrorb::flashent {

// Counts of the chemistry block for the calling case's code, added to the totals.
void KAV_FLASHENT_ELC_CHEM_NMZ(qr_int nc, const ElcChem& ch, qr_int casecode, qr_int slk, Totals& t);
// Places the salt slot and the reaction block after the running position p (last used).
void KAV_FLASHENT_ELC_CHEM_IDX(qr_int& p, qr_int nc, const ElcChem& ch, qr_int slk);
// The rows from the row counter on, and their twin.
void KAV_FLASHENT_ELC_CHEM_RES(const ElcResArgs& a, qr_int casecode, const double* x, double* f, const ElcProps& p);
void G_KAV_FLASHENT_ELC_CHEM_RES(qr_int g_p, const ElcResArgs& a, qr_int casecode, Active x, ActiveOut f,
                                 const ElcTwinProps& p);

// The continued power: a^p, replaced below the threshold t by its tangent at t. A base of exactly
// 0 (possible only with a zero threshold, which powers below 1 never take) is where the tangent
// at 0 meets a^p: the value pow(0, p) and the slope p 0^(p-1), 1 for p = 1 and 0 above it (pow of
// the forward-mode value would divide by the base there).
template <class T>
T continued_pow(const T& a, double p, double t) {
  using std::pow;
  const double av = ad::value(a);
  if (t > av) return pow(t, p) + (a - t) * (p * pow(t, p - 1.0));
  if (av == 0.0) return p >= 1.0 ? pow(0.0, p) + a * (p * pow(0.0, p - 1.0)) : T(pow(0.0, p));
  return pow(a, p);
}

// The plain split of a salt or phase fraction f: the share max(f, 0) and the slack max(-f, 0),
// exact, with the derivatives of the side f >= 0 at f = 0.
template <class T>
struct Split {
  T share, slack;
};
template <class T>
Split<T> plain_split(const T& f) {
  if (f < 0.0) return {T(0.0), -f};
  return {f, T(0.0)};
}

// The solid share s of the flashed flow and the factor 1 - s of the liquid balance (1 where
// 1 - s is exactly 0, with no derivative).
template <class T>
struct SolidShare {
  T s, a;
};
template <class Io>
SolidShare<typename Io::T> solid_share(const Io& io, const ElcResArgs& a) {
  using T = typename Io::T;
  if (a.nsolid <= 0 || a.sfrac == 0) return {T(0.0), T(1.0)};
  const T s = io.at(a.sfrac);
  const T q = 1.0 - s;
  if (ad::value(q) == 0.0) return {s, T(1.0)};
  return {s, q};
}

template <class Io>
void chem_rows(Rows<Io>& out, const Vars<Io>& X, const ElcResArgs& a, qr_int casecode) {
  using T = typename Io::T;
  const Io& io = out.io;
  const ElcChem& ch = a.ch;
  const ElcOpts& o = a.o;
  const qr_int nc = a.nc, ns = ch.nsrxn;
  auto lr = [&](qr_int m) { return X(kLRCOMP, m); };
  auto act = [&](qr_int m) { return guarded::dexp1(X(kLACTC, m)) * lr(m); };
  auto lnterm = [&](qr_int m) { return X(kLLCOMP, m) + X(kLACTC, m); };

  for (qr_int r = 1; r <= ch.neq; ++r) {
    const T lnk = X(kRLOGK, r);
    out.next(lnk - io.lnk(r));
    if (o.eqform == 1) {
      T p(1.0), q(1.0);
      int kp = 0, kq = 0;
      for (qr_int m = 1; m <= nc; ++m) {
        const double nu = ch.nu(nc, m, r);
        if (nu == 0.0) continue;
        const T am = act(m);
        const double t = power_threshold(o.xfloor, std::fabs(nu));
        const T fac = continued_pow(am, std::fabs(nu), t);
        const bool negative = t > ad::value(am) && fac < 0.0;
        if (nu > 0.0) {
          p = p * fac;
          kp += negative ? 1 : 0;
        } else {
          q = q * fac;
          kq += negative ? 1 : 0;
        }
      }
      // A product with negative continued factors is negative whatever their number.
      if (kp != 0 && kp % 2 == 0) p = -p;
      if (kq != 0 && kq % 2 == 0) q = -q;
      const T k = guarded::dexp1(lnk);
      out.next(ch.rform(r) != 0 ? p - q * k : p / k - q);
    } else {
      T row = lnk;
      for (qr_int m = 1; m <= nc; ++m) {
        const double nu = ch.nu(nc, m, r);
        if (nu != 0.0) row = row - nu * lnterm(m);
      }
      out.next(row);
    }
  }
  for (qr_int r = ch.neq + 1; r <= ch.neq + ch.nfull; ++r) out.next(lr(ch.rkey(r)));

  if (ns > 0) {
    T total = X(kSMOLE, 1);
    for (qr_int i = 2; i <= ns; ++i) total = total + X(kSMOLE, i);
    total = total + X.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_MOLE);
    if (casecode != kCaseL) total = total + X.slot(FLASHENT_IDX_VSLOT, FLASHENT_IDX_MOLE);
    if (casecode == kCaseVLW) total = total + X.slot(FLASHENT_IDX_WSLOT, FLASHENT_IDX_MOLE);
    for (qr_int i = 1; i <= ns; ++i) {
      const qr_int r = ch.neq + ch.nfull + i, k = ch.rkey(r);
      const T lnk = X(kRLOGK, ch.neq + i);
      const T f = X(kSFRAC, i);
      const Split<T> sp = o.slk != 0 ? Split<T>{f, X(kSLACKS, i)} : plain_split(f);
      out.next(lnk - io.lnk(r));
      if (o.eqform == 1) {
        T prod(1.0);
        for (qr_int j = 1; j <= nc; ++j) {
          const double nu = ch.nu(nc, j, r);
          if (j != k && nu != 0.0) prod = prod * continued_pow(act(j), nu, power_threshold(o.xfloor, nu));
        }
        out.next(prod / guarded::dexp1(lnk) - 1.0 + sp.slack);
      } else {
        T row = lnk + guarded::dlog1(1.0 - sp.slack, o.lfloor);
        for (qr_int j = 1; j <= nc; ++j) {
          const double nu = ch.nu(nc, j, r);
          if (j != k && nu != 0.0) row = row - nu * lnterm(j);
        }
        out.next(row);
      }
      out.next(lr(k));
      if (o.slk == 1) out.next(X(kSFRACX, i) - f + X(kSLACKS, i));
      out.next(sp.share * total - X(kSMOLE, i));
      if (o.slk == 1) out.next(X(kSLACKS, i) - guarded::dmax(X(kSLACKS, i) - f, T(0.0), o.epssalt));
      out.next(X(kSENTH, i) - io.sp_h(i));
      out.next(X(kSMVOL, i) - io.sp_v(i));
    }
  }
  for (qr_int j = 1; j <= nc; ++j) {
    T row = X(kRGENC, j);
    for (qr_int r = 1; r <= ch.nrxn; ++r) row = row - ch.nu(nc, j, r) * X(kREXTN, r);
    out.next(row);
  }
}

}  // namespace qrorb::flashent
