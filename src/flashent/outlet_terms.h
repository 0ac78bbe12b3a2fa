// The outlet streams of the block: which exist, how many rows each substream block writes, how
// many variables each row depends on, and the rows themselves as one template for the residual
// driver (double) and its twin (forward-mode values).
//
// Each outlet is its phase slot less what is entrained out of it plus what is entrained into it:
// a mode below 0 carries the whole phase over, 1 the fraction x(E) in the first substream, 2 the
// fraction x(E + l - 1) in substream l. The solid substream joins the liquid outlet (salt
// destination -1) or the free-water outlet (-2) in the first substream.
//
// A phase carried whole into another outlet (ENT_V_IN_L or ENT_L_IN_V below 0) leaves its own
// outlet without rows: what would be entrained into that outlet would leave one outlet and reach
// none. The rows therefore read the modes of outlet_modes(), in which such an entrainment acts
// as none and the material stays where it is; water meant for a liquid that goes whole to the
// vapour goes whole to the vapour with it.
#pragma once

#include "flashent/block.h"
#include "flashent/block_args.h"
#include "qrorb/components.h"

namespace qrorb::flashent {

enum class Outlet { vapour, liquid, water };

// The entrainment modes the outlet rows act on: the configured ones, less every entrainment
// into an outlet whose phase is carried whole elsewhere (see above).
Modes outlet_modes(const Config& c);

struct OutletShape {
  const Config& c;
  const qr_int* ids;  // identifier columns, leading dimension ld; the solid substream's is column n + 1
  qr_int nsol;
  qr_int ld = 0;
  Modes m = outlet_modes(c);
};

bool outlet_present(const Config& c, Outlet o);
// Rows (and variables) of substream l's block of an outlet: 0 for a substream without components.
qr_int outlet_rows(const OutletShape& s, Outlet o, qr_int l);
// Nonzeros of those rows: one per variable a row depends on at a generic state.
qr_int outlet_nonzeros(const OutletShape& s, Outlet o, qr_int l);

// Whether mode m has a fraction acting on substream l, and its position.
inline bool acts(qr_int m, qr_int l) { return (m == 1 && l == 1) || m == 2; }
inline qr_int fraction_position(int word, qr_int m, qr_int l) { return FLASHENT_IDX[word] + (m == 2 ? l - 1 : 0); }

// Outlet words: first word of each outlet's eight, and of the fractions.
inline constexpr int kOutV = 57, kOutL = 65, kOutW = 73;
inline constexpr int kEntVL = 81, kEntLV = 82, kEntWV = 83, kEntWL = 84;

// Number of solid components whose identifier is that of component m of the first substream,
// when that component is a solid (type 5) and no salt species counts as it; 0 otherwise.
qr_int solid_matches(const OutletShape& s, qr_int m);

// The salt slot in the outlets (electrolyte formulation, first substream only): the salt species
// count, the number of species that count as component m, and where the salts go. The vapour
// outlet takes the fraction e_S of every salt under ENT_S_IN_V mode 1; the outlet of the salt
// destination (liquid for 1 and -1, free water for -2) takes the rest, 1 - e_S (all of them
// without that mode), so that no salt is counted twice.
inline constexpr int kEntSV = 86;
qr_int salt_count(const Config& c);
qr_int salts_as(const Config& c, qr_int m);
inline bool salts_entrained(const OutletShape& s) { return salt_count(s.c) > 0 && s.m.s == 1; }

template <class Io>
struct OutletWriter {
  using T = typename Io::T;
  const Io& io;
  const OutletShape& s;
  SolidAt sol;
  double fm = 1.0, fv = 1.0;
  qr_int& row;

  const Config& c() const { return s.c; }
  T x(qr_int p) const { return io.at(p); }
  T slot(int sl, int item, qr_int l, qr_int m = 1) const { return io.at(slot_position(s.c, sl, item, l) + m - 1); }
  void next(const T& v) { io.put(++row, v); }

  // A carried amount: the whole phase (mode below 0), a fraction of it, or nothing.
  struct Carry {
    bool on = false, whole = false;
    T a{};
    T of(const T& v) const { return whole ? v : a * v; }
  };
  Carry carry(qr_int mode, int word, qr_int l) const {
    Carry k;
    if (mode < 0) {
      k.on = k.whole = true;
    } else if (acts(mode, l)) {
      k.on = true;
      k.a = x(fraction_position(word, mode, l));
    }
    return k;
  }

  void flows(int out, qr_int off, qr_int n, const qr_int* ids, qr_int comp) {
    const Flow f = s.c.flow;
    const T N = x(FLASHENT_IDX[out + 2] + off);
    if (f.mass) next(x(FLASHENT_IDX[out] + off) - io.mw(n, ids, comp) * fm * N);
    if (f.volume) next(x(FLASHENT_IDX[out + 1] + off) - fv * N * x(FLASHENT_IDX[out + 6] + off));
  }

  // The salt terms of an outlet's rows: molar flow, enthalpy, molar volume and each component,
  // each times the share the outlet takes (e_S, 1 - e_S, or all).
  struct Salts {
    bool on = false;
    bool scaled = false;
    T share{};
    T of(const T& v) const { return scaled ? share * v : v; }
  };
  Salts salts(bool vapour_outlet, qr_int l) const {
    Salts k;
    if (l != 1 || salt_count(s.c) <= 0) return k;
    const bool es = salts_entrained(s);
    if (vapour_outlet) {
      if (!es) return k;
      k.on = k.scaled = true;
      k.share = x(FLASHENT_IDX[kEntSV]);
      return k;
    }
    k.on = true;
    if (es) {
      k.scaled = true;
      k.share = 1.0 - x(FLASHENT_IDX[kEntSV]);
    }
    return k;
  }
  // Sum over the salt species of their flows (item < 0), or flows times their enthalpies or molar
  // volumes, or the flows of the species that count as component m (item = FLASHENT_IDX_COMP).
  T salt_sum(int item, qr_int m = 0) const {
    const ElcChem& ch = s.c.elc.ch;
    T r{};
    bool first = true;
    for (qr_int k = 1; k <= ch.nsalt; ++k) {
      if (item == FLASHENT_IDX_COMP && ch.spos(k) != m) continue;
      T t = x(FLASHENT_IDX[38] + k - 1);
      if (item == FLASHENT_IDX_ENTH) t = t * x(FLASHENT_IDX[39] + k - 1);
      if (item == FLASHENT_IDX_MVOL) t = t * x(FLASHENT_IDX[40] + k - 1);
      r = first ? t : r + t;
      first = false;
    }
    return r;
  }

  void vapour(qr_int l);
  void liquid(qr_int l);
  void water(qr_int l);
};

template <class Io>
void OutletWriter<Io>::vapour(qr_int l) {
  const qr_int n = count_of(s.c, l);
  if (n <= 0) return;
  const qr_int off = offset_of(s.c, l);
  const Modes& m = s.m;
  const int V = FLASHENT_IDX_VSLOT, L = FLASHENT_IDX_LSLOT, W = FLASHENT_IDX_WSLOT;
  const qr_int* ids = s.ids + (l - 1) * s.ld;
  flows(kOutV, off, n, ids, FLASHENT_IDX[kOutV + 7] + off);
  const T N = x(FLASHENT_IDX[kOutV + 2] + off);
  // Without a vapour phase (a liquid case with free water) the outlet carries only what is
  // entrained into it, at the liquid's temperature and pressure.
  const bool hv = slot_present(s.c, V);
  const Carry cl = slot_present(s.c, L) ? carry(m.l, kEntLV, l) : Carry{}, cw = carry(m.w, kEntWV, l);
  const Carry cv = hv ? carry(m.vl, kEntVL, l) : Carry{};
  T nV{};
  if (hv) nV = slot(V, FLASHENT_IDX_MOLE, l);
  T nL{}, nW{};
  if (cl.on) nL = slot(L, FLASHENT_IDX_MOLE, l);
  if (cw.on) nW = slot(W, FLASHENT_IDX_MOLE, l);
  // One balance over a per-mole quantity q of each slot (1 for the molar flow).
  auto balance = [&](const T& own, auto&& q) {
    T r = own;
    if (hv) r = r - nV * q(V);
    if (cl.on) r = r - cl.of(nL) * q(L);
    if (cv.on) r = r + cv.of(nV) * q(V);
    if (cw.on) r = r - cw.of(nW) * q(W);
    return r;
  };
  const Salts st = salts(true, l);
  T r = N;
  if (hv) r = r - nV;
  if (cl.on) r = r - cl.of(nL);
  if (cv.on) r = r + cv.of(nV);
  if (cw.on) r = r - cw.of(nW);
  if (st.on) r = r - st.of(salt_sum(-1));
  next(r);
  const int src = hv ? V : L;
  next(x(FLASHENT_IDX[kOutV + 3] + off) - slot(src, FLASHENT_IDX_TEMP, l));
  next(x(FLASHENT_IDX[kOutV + 4] + off) - slot(src, FLASHENT_IDX_PRES, l));
  for (int item : {FLASHENT_IDX_ENTH, FLASHENT_IDX_MVOL}) {
    T b = balance(x(FLASHENT_IDX[kOutV + item] + off) * N, [&](int sl) { return slot(sl, item, l); });
    if (st.on) b = b - st.of(salt_sum(item));
    next(b);
  }
  const bool pure_water = s.c.phase != 3 && l == 1;
  for (qr_int k = 1; k <= n; ++k) {
    T e = x(FLASHENT_IDX[kOutV + 7] + off + k - 1) * N;
    if (hv) e = e - nV * slot(V, FLASHENT_IDX_COMP, l, k);
    if (cl.on) e = e - cl.of(nL) * slot(L, FLASHENT_IDX_COMP, l, k);
    if (cv.on) e = e + cv.of(nV) * slot(V, FLASHENT_IDX_COMP, l, k);
    if (cw.on) {
      if (!pure_water)
        e = e - cw.of(nW) * slot(W, FLASHENT_IDX_COMP, l, k);
      else if (k == s.c.nfw)
        e = e - cw.of(nW);
    }
    if (st.on && salts_as(s.c, k) > 0) e = e - st.of(salt_sum(FLASHENT_IDX_COMP, k));
    next(e);
  }
}

template <class Io>
void OutletWriter<Io>::liquid(qr_int l) {
  const qr_int n = count_of(s.c, l);
  if (n <= 0) return;
  const qr_int off = offset_of(s.c, l);
  const Modes& m = s.m;
  const int V = FLASHENT_IDX_VSLOT, L = FLASHENT_IDX_LSLOT, W = FLASHENT_IDX_WSLOT;
  const qr_int* ids = s.ids + (l - 1) * s.ld;
  flows(kOutL, off, n, ids, FLASHENT_IDX[kOutL + 7] + off);
  const T N = x(FLASHENT_IDX[kOutL + 2] + off);
  // Without a liquid phase (the electrolyte vapour case) the outlet carries only what is
  // entrained into it and the salts, at the vapour's temperature and pressure.
  const bool hl = slot_present(s.c, L);
  const Carry cl = hl ? carry(m.l, kEntLV, l) : Carry{};
  const Carry cv = slot_present(s.c, V) ? carry(m.vl, kEntVL, l) : Carry{};
  // Free water carried in: a fraction, or (mode below 0) what the vapour leaves of it.
  Carry cw;
  T rest{};
  if (m.wl < 0 && m.w >= 0) {
    cw.on = true;
    if (acts(m.w, l)) {
      rest = 1.0 - x(fraction_position(kEntWV, m.w, l));
    } else {
      cw.whole = true;
    }
  } else if (m.wl > 0) {
    cw = carry(m.wl, kEntWL, l);
  }
  auto water_in = [&](const T& v) { return cw.whole ? v : (m.wl < 0 ? rest * v : cw.a * v); };
  const bool solid = m.d == -1 && l == 1 && s.nsol > 0;
  T nL{}, nV{}, nW{}, nS{};
  if (hl) nL = slot(L, FLASHENT_IDX_MOLE, l);
  if (cv.on) nV = slot(V, FLASHENT_IDX_MOLE, l);
  if (cw.on) nW = slot(W, FLASHENT_IDX_MOLE, l);
  if (solid) nS = x(sol.mole);
  auto balance = [&](const T& own, auto&& q, qr_int solid_word) {
    T r = own;
    if (hl) r = r - nL * q(L);
    if (cl.on) r = r + cl.of(nL) * q(L);
    if (cv.on) r = r - cv.of(nV) * q(V);
    if (cw.on) r = r - water_in(nW) * q(W);
    if (solid) r = r - nS * x(solid_word);
    return r;
  };
  const Salts st = m.d == 1 || m.d == -1 ? salts(false, l) : Salts{};
  T r = N;
  if (hl) r = r - nL;
  if (cl.on) r = r + cl.of(nL);
  if (cv.on) r = r - cv.of(nV);
  if (cw.on) r = r - water_in(nW);
  if (solid) r = r - nS;
  if (st.on) r = r - st.of(salt_sum(-1));
  next(r);
  const int src = hl ? L : V;
  next(x(FLASHENT_IDX[kOutL + 3] + off) - slot(src, FLASHENT_IDX_TEMP, l));
  next(x(FLASHENT_IDX[kOutL + 4] + off) - slot(src, FLASHENT_IDX_PRES, l));
  for (int item : {FLASHENT_IDX_ENTH, FLASHENT_IDX_MVOL}) {
    T b = balance(
        x(FLASHENT_IDX[kOutL + item] + off) * N, [&](int sl) { return slot(sl, item, l); },
        item == FLASHENT_IDX_ENTH ? sol.enth : sol.mvol);
    if (st.on) b = b - st.of(salt_sum(item));
    next(b);
  }
  const bool pure_water = s.c.phase != 3 && l == 1;
  for (qr_int k = 1; k <= n; ++k) {
    T e = x(FLASHENT_IDX[kOutL + 7] + off + k - 1) * N;
    if (hl) e = e - nL * slot(L, FLASHENT_IDX_COMP, l, k);
    if (cl.on) e = e + cl.of(nL) * slot(L, FLASHENT_IDX_COMP, l, k);
    if (cv.on) e = e - cv.of(nV) * slot(V, FLASHENT_IDX_COMP, l, k);
    if (cw.on) {
      if (!pure_water)
        e = e - water_in(nW) * slot(W, FLASHENT_IDX_COMP, l, k);
      else if (k == s.c.nfw)
        e = e - water_in(nW);
    }
    if (solid && solid_matches(s, k) > 0) {
      const qr_int id = s.ids[k - 1];
      const qr_int* sid = s.ids + s.c.nss * s.ld;
      for (qr_int j = 1; j <= s.nsol; ++j)
        if (sid[j - 1] == id) e = e - nS * x(sol.z + j - 1);
    }
    if (st.on && salts_as(s.c, k) > 0) e = e - st.of(salt_sum(FLASHENT_IDX_COMP, k));
    next(e);
  }
}

template <class Io>
void OutletWriter<Io>::water(qr_int l) {
  const qr_int n = count_of(s.c, l);
  if (n <= 0) return;
  const qr_int off = water_offset(s.c, l);
  const Modes& m = s.m;
  const int W = FLASHENT_IDX_WSLOT;
  const bool single = l == 1 && single_water(s.c);
  const qr_int* ids = single ? s.ids + (s.c.nfw - 1) : s.ids + (l - 1) * s.ld;
  flows(kOutW, off, single ? 1 : n, ids, FLASHENT_IDX[kOutW + 7] + off);
  const T N = x(FLASHENT_IDX[kOutW + 2] + off);
  const Carry cv = carry(m.w, kEntWV, l), cl = carry(m.wl, kEntWL, l);
  const bool balance_rows = m.d == -2 && l == 1;
  const bool solid = balance_rows && s.nsol > 0;
  const T nW = slot(W, FLASHENT_IDX_MOLE, l);
  // Water leaving by entrainment.
  const bool leaves = cv.on || cl.on;
  T d{};
  if (cv.on) d = cv.of(nW);
  if (cl.on) d = cv.on ? d + cl.of(nW) : cl.of(nW);
  T nS{};
  if (solid) nS = x(sol.mole);
  const Salts st = balance_rows ? salts(false, l) : Salts{};
  T r = N - nW;
  if (leaves) r = r + d;
  if (solid) r = r - nS;
  if (st.on) r = r - st.of(salt_sum(-1));
  next(r);
  next(x(FLASHENT_IDX[kOutW + 3] + off) - slot(W, FLASHENT_IDX_TEMP, l));
  next(x(FLASHENT_IDX[kOutW + 4] + off) - slot(W, FLASHENT_IDX_PRES, l));
  for (int item : {FLASHENT_IDX_ENTH, FLASHENT_IDX_MVOL}) {
    const T own = x(FLASHENT_IDX[kOutW + item] + off);
    const T q = slot(W, item, l);
    if (!balance_rows) {
      next(own - q);
      continue;
    }
    T b = own * N - nW * q;
    if (leaves) b = b + d * q;
    if (solid) b = b - nS * x(item == FLASHENT_IDX_ENTH ? sol.enth : sol.mvol);
    if (st.on) b = b - st.of(salt_sum(item));
    next(b);
  }
  if (single) {
    next(x(FLASHENT_IDX[kOutW + 7] + off) - slot(W, FLASHENT_IDX_COMP, l));
    return;
  }
  for (qr_int k = 1; k <= n; ++k) {
    const T y = x(FLASHENT_IDX[kOutW + 7] + off + k - 1);
    const T z = slot(W, FLASHENT_IDX_COMP, l, k);
    if (!balance_rows) {
      next(y - z);
      continue;
    }
    T e = y * N - nW * z;
    if (leaves) e = e + d * z;
    if (solid && solid_matches(s, k) > 0) {
      const qr_int id = s.ids[k - 1];
      const qr_int* sid = s.ids + s.c.nss * s.ld;
      for (qr_int j = 1; j <= s.nsol; ++j)
        if (sid[j - 1] == id) e = e - nS * x(sol.z + j - 1);
    }
    if (st.on && salts_as(s.c, k) > 0) e = e - st.of(salt_sum(FLASHENT_IDX_COMP, k));
    next(e);
  }
}

}  // namespace qrorb::flashent
