// Rows and nonzeros of the outlet streams. A nonzero is a variable the row depends on at a
// generic state: a molecular weight over one component is a constant, and a phase that is
// carried out whole and nowhere back cancels from the rows that balance it.
#include "flashent/outlet_terms.h"

namespace qrorb::flashent {
namespace {

// Variables a carried term adds to a row with `extra` slot quantities per term (the slot's
// per-mole property or mole fraction) when the slot's molar flow is already in the row (`has_n`).
qr_int carried(qr_int mode, qr_int l, qr_int extra, bool has_n) {
  if (mode < 0) return (has_n ? 0 : 1) + extra;
  if (acts(mode, l)) return 1 + (has_n ? 0 : 1) + extra;
  return 0;
}

qr_int mass_row(const Config& c, qr_int n) {
  if (!c.flow.mass) return 0;
  return 2 + (n > 1 ? n : 0);
}

qr_int volume_row(const Config& c) { return c.flow.volume ? 3 : 0; }

// Variables the salt terms add to a mole-fraction row: the flows of the species counted as the
// component, and the entrained fraction when it scales them.
qr_int salt_terms(const OutletShape& s, bool on, qr_int k) {
  if (!on) return 0;
  const qr_int n = salts_as(s.c, k);
  return n + (n > 0 && salts_entrained(s) ? 1 : 0);
}

qr_int vapour(const OutletShape& s, qr_int l, qr_int n) {
  const Config& c = s.c;
  const Modes& m = s.m;
  const bool hv = slot_present(c, FLASHENT_IDX_VSLOT);
  const qr_int own = hv ? 2 : 0;  // the V slot's molar flow and its per-mole quantity
  const qr_int vl = hv ? m.vl : 0, ml = slot_present(c, FLASHENT_IDX_LSLOT) ? m.l : 0;
  const qr_int cl = carried(ml, l, 0, false), cv = carried(vl, l, 0, true), cw = carried(m.w, l, 0, false);
  const bool st = l == 1 && salts_entrained(s);
  const qr_int ns = st ? salt_count(c) : 0, es = st ? 1 : 0;
  qr_int z = mass_row(c, n) + volume_row(c);
  z += 1 + own / 2 + cl + cv + cw + ns + es;  // molar flow
  z += 4;                                     // temperature, pressure
  z += 2 * (2 + own + carried(ml, l, 1, false) + carried(vl, l, 0, true) + carried(m.w, l, 1, false) + 2 * ns + es);
  const bool pure_water = c.phase != 3 && l == 1;
  for (qr_int k = 1; k <= n; ++k) {
    z += 2 + own + carried(ml, l, 1, false) + carried(vl, l, 0, true);
    if (!pure_water)
      z += carried(m.w, l, 1, false);
    else if (k == c.nfw)
      z += carried(m.w, l, 0, false);
    z += salt_terms(s, st, k);
  }
  return z;
}

// Free water carried into the liquid: variables added with `extra` slot quantities.
qr_int water_into_liquid(const Modes& m, qr_int l, qr_int extra) {
  if (m.wl < 0) {
    if (m.w < 0) return 0;
    return 1 + extra + (acts(m.w, l) ? 1 : 0);
  }
  return carried(m.wl, l, extra, false);
}

qr_int liquid(const OutletShape& s, qr_int l, qr_int n) {
  const Config& c = s.c;
  const Modes& m = s.m;
  const bool solid = m.d == -1 && l == 1 && s.nsol > 0;
  const bool hl = slot_present(c, FLASHENT_IDX_LSLOT);
  const qr_int own = hl ? 2 : 0;  // the L slot's molar flow and its per-mole quantity
  const qr_int cl = hl && acts(m.l, l) ? 1 : 0;
  const qr_int vl = slot_present(c, FLASHENT_IDX_VSLOT) ? m.vl : 0;
  const bool st = l == 1 && (m.d == 1 || m.d == -1) && salt_count(c) > 0;
  const qr_int ns = st ? salt_count(c) : 0, es = st && salts_entrained(s) ? 1 : 0;
  qr_int z = mass_row(c, n) + volume_row(c);
  z += 1 + own / 2 + cl + carried(vl, l, 0, false) + water_into_liquid(m, l, 0) + (solid ? 1 : 0) + ns + es;
  z += 4;
  z += 2 * (2 + own + cl + carried(vl, l, 1, false) + water_into_liquid(m, l, 1) + (solid ? 2 : 0) + 2 * ns + es);
  const bool pure_water = c.phase != 3 && l == 1;
  for (qr_int k = 1; k <= n; ++k) {
    z += 2 + own + cl + carried(vl, l, 1, false);
    if (!pure_water)
      z += water_into_liquid(m, l, 1);
    else if (k == c.nfw)
      z += water_into_liquid(m, l, 0);
    const qr_int sm = solid ? solid_matches(s, k) : 0;
    if (sm > 0) z += 1 + sm;
    z += salt_terms(s, st, k);
  }
  return z;
}

qr_int water(const OutletShape& s, qr_int l, qr_int n) {
  const Config& c = s.c;
  const Modes& m = s.m;
  const bool single = l == 1 && single_water(c);
  const bool balance = m.d == -2 && l == 1;
  const bool solid = balance && s.nsol > 0;
  const bool cancels = m.w < 0 && !acts(m.wl, l);
  const qr_int fractions = (acts(m.w, l) ? 1 : 0) + (acts(m.wl, l) ? 1 : 0);
  const bool st = balance && salt_count(c) > 0;
  const qr_int ns = st ? salt_count(c) : 0, es = st && salts_entrained(s) ? 1 : 0;
  qr_int z = mass_row(c, single ? 1 : n) + volume_row(c);
  z += 1 + (cancels ? 0 : 1) + fractions + (solid ? 1 : 0) + ns + es;
  z += 4;
  if (balance)
    z += 2 * (2 + (cancels ? 0 : 2) + fractions + (solid ? 2 : 0) + 2 * ns + es);
  else
    z += 4;
  if (single) return z + 2;
  for (qr_int k = 1; k <= n; ++k) {
    if (!balance) {
      z += 2;
      continue;
    }
    z += 2 + (cancels ? 0 : 2) + fractions;
    const qr_int sm = solid ? solid_matches(s, k) : 0;
    if (sm > 0) z += 1 + sm;
    z += salt_terms(s, st, k);
  }
  return z;
}

}  // namespace

Modes outlet_modes(const Config& c) {
  Modes m = c.modes;
  const bool no_v = c.modes.vl < 0, no_l = c.modes.l < 0;
  if (no_v) {
    // Nothing reaches the vapour: the liquid's fraction stays in the liquid, the free water in
    // its outlet (or, under ENT_W_IN_L below 0, all of it in the liquid), the salts at their
    // destination.
    if (m.l > 0) m.l = 0;
    m.w = 0;
    m.s = 0;
  }
  if (no_l) {
    // Nothing reaches the liquid: the vapour's fraction stays in the vapour, the free water's
    // fraction in its outlet. Free water that the liquid would take whole goes whole to the
    // vapour, with the liquid, unless the vapour has no outlet either.
    if (m.vl > 0) m.vl = 0;
    if (m.wl > 0) m.wl = 0;
    if (m.wl < 0) {
      m.wl = 0;
      m.w = no_v ? 0 : -1;
    }
  }
  return m;
}

bool outlet_present(const Config& c, Outlet o) {
  switch (o) {
    case Outlet::vapour: return out_v(c);
    case Outlet::liquid: return out_l(c);
    case Outlet::water: return out_w(c);
  }
  return false;
}

qr_int outlet_rows(const OutletShape& s, Outlet o, qr_int l) {
  const qr_int n = count_of(s.c, l);
  if (n <= 0) return 0;
  const bool single = o == Outlet::water && l == 1 && single_water(s.c);
  return s.c.flow.count() + 5 + (single ? 1 : n);
}

qr_int outlet_nonzeros(const OutletShape& s, Outlet o, qr_int l) {
  const qr_int n = count_of(s.c, l);
  if (n <= 0) return 0;
  switch (o) {
    case Outlet::vapour: return vapour(s, l, n);
    case Outlet::liquid: return liquid(s, l, n);
    case Outlet::water: return water(s, l, n);
  }
  return 0;
}

qr_int salt_count(const Config& c) {
  if (!chemistry_taken(c)) return 0;
  return c.elc.ch.nsalt > 0 ? c.elc.ch.nsalt : 0;
}

qr_int salts_as(const Config& c, qr_int m) {
  qr_int n = 0;
  for (qr_int k = 1; k <= salt_count(c); ++k) n += c.elc.ch.spos(k) == m ? 1 : 0;
  return n;
}

qr_int solid_matches(const OutletShape& s, qr_int m) {
  if (s.nsol <= 0 || s.ids == nullptr || m < 1 || m > s.c.nc) return 0;
  if (salts_as(s.c, m) > 0) return 0;
  const qr_int id = s.ids[m - 1];
  if (KAV_COMP_TYPE(&id) != 5) return 0;
  if (s.ld <= 0) return 1;  // sizes see no solid list: each solid component is listed once there
  const qr_int* sid = s.ids + s.c.nss * s.ld;
  qr_int k = 0;
  for (qr_int j = 1; j <= s.nsol; ++j)
    if (sid[j - 1] == id) ++k;
  return k;
}

}  // namespace qrorb::flashent
