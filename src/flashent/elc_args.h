// The electrolyte formulation of the flash-with-entrainment block: what the block hands its five
// phase cases (liquid, vapour, vapour-liquid, liquid-liquid, vapour-liquid-water) and their shared
// chemistry rows, the words of FLASHENT_IDX they add, and the reading of property inputs for the
// base routines (double) and their derivative twins (forward-mode values). None of it is exported.
//
// The block normalises the flags once, so that sizes, positions and rows always agree: the
// complementarity flag is 1 when non-zero, the equilibrium form is 2 (log form) or 1 (product
// form), flows follow flow_flags, and the distributing range is clamped into 1..NC.
#pragma once

#include "flashent/case_io.h"
#include "qrorb/wksmgr.h"

namespace qrorb::flashent {

// FLASHENT_IDX words of the electrolyte variables (counted from 0).
inline constexpr int kVACTC = 21;
inline constexpr int kLRCOMP = 32, kLLCOMP = 33, kLACTC = 34;
inline constexpr int kSFRACX = 35, kSFRAC = 36, kSLACKS = 37, kSMOLE = 38, kSENTH = 39, kSMVOL = 40;
inline constexpr int kRLOGK = 41, kREXTN = 42, kRGENC = 43;
inline constexpr int kWACTC = 54;

// Phase codes of the electrolyte cases; they are also the chemistry rows' case codes.
inline constexpr qr_int kCaseL = -1, kCaseV = 1, kCaseVL = 0, kCaseLL = -2, kCaseVLW = 3;

// The chemistry record as the formulation reads it: the CHEMISTRY_IDX counts and the WKS_PLEX
// slices from the positions that record gives (integers in .i, reals in .r).
struct ElcChem {
  qr_int nrxn = 0, neq = 0, nfull = 0, nsrxn = 0, nsalt = 0;
  const qr_word* cls = nullptr;      // class code per component
  const qr_word* saltpos = nullptr;  // position of each salt species (NSALT)
  const qr_word* key = nullptr;      // key component per reaction (NRXN)
  const qr_word* form = nullptr;     // product-row form per reaction (NRXN)
  const qr_word* stoich = nullptr;   // NC x NRXN reals, one column per reaction
  // Class of component i (1-based); a code outside the seven the formulation knows reads as 2.
  qr_int c(qr_int i) const { return known_class(cls[i - 1].i) ? cls[i - 1].i : 2; }
  static bool known_class(qr_int c) { return c == 1 || c == -1 || c == 2 || c == 3 || c == 4 || c == 5 || c == -5; }
  // Stoichiometric coefficient of component j in reaction r (1-based).
  double nu(qr_int nc, qr_int j, qr_int r) const { return stoich[(r - 1) * nc + (j - 1)].r; }
  qr_int rkey(qr_int r) const { return key[r - 1].i; }
  qr_int rform(qr_int r) const { return form[r - 1].i; }
  qr_int spos(qr_int s) const { return saltpos[s - 1].i; }
  // Key component of salt reaction k (1-based).
  qr_int salt_key(qr_int k) const { return rkey(neq + nfull + k); }
};

// The normalised options.
struct ElcOpts {
  qr_int slk = 0;     // 1: complementarity form, 0: plain form
  qr_int eqform = 1;  // 1: product form, 2: log form with log-fraction variables
  qr_int key = 0;     // signed relaxed component of the two-liquid cases (0 for the others)
  double epsmin = 0.0, epsph = 0.0, epssalt = 0.0, xfloor = 0.0;
  double lfloor = 0.0;  // floor of the continued logarithm: xfloor, or a positive stand-in (log form)
};

// Sizes.
struct ElcCountArgs {
  qr_int phase = 0;
  const qr_int* ncomp = nullptr;
  const qr_int* ids = nullptr;
  qr_int* thermo_opt = nullptr;  // word 14 may change during a call and is restored
  qr_int spc = 0;
  qr_int nsolid = 0;
  Flow flow;
  qr_int h_row = 0, v_row = 0;
  ElcChem ch;
  ElcOpts o;
};

// Positions; `pos` is the running position (last used).
struct ElcPlaceArgs {
  qr_int phase = 0;
  qr_int* pos = nullptr;
  qr_int nss = 1;
  const qr_int* ncomp = nullptr;
  Flow flow;
  ElcChem ch;  // counts only
  ElcOpts o;
};

// Residuals.
struct ElcResArgs {
  qr_int phase = 0;
  qr_int nc = 0;
  const qr_int* ids = nullptr;
  qr_int nsolid = 0;
  qr_int d = 1, e = 0;  // distributing range, within 1..NC
  Flow flow;
  double fm = 1.0, fv = 1.0;
  qr_int h_row = 0, v_row = 0;
  qr_int* row = nullptr;
  qr_int feed = 0, temp = 0, pres = 0, enth = 0, mvol = 0, z = 0;
  qr_int sfrac = 0, smole = 0, senth = 0, smvol = 0;  // solid substream (sfrac 0: no solid share)
  qr_int prod[8] = {};  // mass, volume, molar flow, temperature, pressure, enthalpy, molar volume, first fraction
  qr_int* ierr = nullptr;
  ElcChem ch;
  ElcOpts o;
};

inline constexpr int kPMass = 0, kPVolu = 1, kPMole = 2, kPTemp = 3, kPPres = 4, kPEnth = 5, kPMvol = 6, kPComp = 7;

// Property inputs: slot properties (kV, kL, kW), ln activity coefficients per slot (the V slot's
// for the two-liquid case), salt properties and ln K of every reaction. Salt properties exist
// for the first `nsp` salts; beyond them they read as 0.
struct ElcProps {
  double v[3] = {}, h[3] = {};
  const double* phi[3] = {};
  const double* lngam[3] = {};
  const double* sp_v = nullptr;
  const double* sp_h = nullptr;
  qr_int nsp = 0;
  const double* lnk = nullptr;
};

struct ElcTwinProps {
  Active v[3], h[3], phi[3], lngam[3], sp_v, sp_h, lnk;
  qr_int nsp = 0;
};

struct ElcPlainIo : PlainIo {
  const ElcProps* e = nullptr;
  ElcPlainIo(const double* xv, double* fv, const ElcProps* props) : PlainIo{{xv, fv}, nullptr}, e(props) {}
  T vol(int s) const { return e->v[s]; }
  T enth(int s) const { return e->h[s]; }
  T phi(int s, qr_int i) const { return e->phi[s][i - 1]; }
  T lngam(int s, qr_int i) const { return e->lngam[s][i - 1]; }
  T sp_v(qr_int i) const { return i <= e->nsp ? e->sp_v[i - 1] : 0.0; }
  T sp_h(qr_int i) const { return i <= e->nsp ? e->sp_h[i - 1] : 0.0; }
  T lnk(qr_int r) const { return e->lnk[r - 1]; }
};

template <class Twin>
struct BasicElcTwinIo : BasicTwinIo<Twin> {
  using T = typename Twin::T;
  const ElcTwinProps* e = nullptr;
  BasicElcTwinIo(Active xv, ActiveOut fv, const ElcTwinProps* props)
      : BasicTwinIo<Twin>{{xv, fv}, nullptr}, e(props) {}
  static T get(const Active& a, qr_int i) { return Twin::in(a, i); }
  T vol(int s) const { return Twin::in(e->v[s]); }
  T enth(int s) const { return Twin::in(e->h[s]); }
  T phi(int s, qr_int i) const { return get(e->phi[s], i); }
  T lngam(int s, qr_int i) const { return get(e->lngam[s], i); }
  T sp_v(qr_int i) const { return i <= e->nsp ? get(e->sp_v, i) : T(0.0); }
  T sp_h(qr_int i) const { return i <= e->nsp ? get(e->sp_h, i) : T(0.0); }
  T lnk(qr_int r) const { return get(e->lnk, r); }
};
using ElcTwinIo = BasicElcTwinIo<io::Twin>;

// An electrolyte case's twin I/O on policy Twin.
template <class Twin>
BasicElcTwinIo<Twin> twin_io(Active x, ActiveOut f, const ElcTwinProps& p) {
  return {x, f, &p};
}

}  // namespace qrorb::flashent
