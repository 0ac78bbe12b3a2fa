// The residual driver of the block as one template on its scalar type: phase-slot properties,
// one formulation, the further substreams' phase-slot blocks and the outlet streams.
#pragma once

#include <vector>

#include "flashent/block.h"
#include "flashent/driver_io.h"
#include "flashent/outlet_terms.h"
#include "framework/box.h"
#include "qrorb/flash.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::flashent {

// One driver call after its arguments are read.
struct DriverCall {
  Config c;
  const qr_int* ids;
  qr_int ld, nsol;
  const qr_int* solid_ids;  // the solid substream's nsol identifiers
  qr_int* thermo_opt;
  const qr_int* gen_opt;
  qr_int water_flag;
  double fm, fv;
  qr_int h_row, v_row;
  qr_logical ff1, ff2;
  qr_int* row;
  qr_int feed[6];  // molar flow, temperature, pressure, enthalpy, molar volume, first mole fraction
  SolidAt solid;
  qr_int unit;
  qr_int* ierr;
  qr_int* refusals;  // where the boxes of refused requests count: the caller's count, when given
  double r35, r37;  // the smoothing reals of the complementarity cases
  qr_int chem_rec;  // position of the stream class's chemistry record in WKS_PLEX
  qr_int tru[8];    // the product stream of the electrolyte formulation (true species)
};

void electrolyte_rows(const DriverPlain& io, const DriverCall& k);
void electrolyte_rows(const DriverTwin& io, const DriverCall& k);

// Restores THERMO_OPT word 2 (the property level) when the scope ends, on every path.
class LevelScope {
 public:
  LevelScope(qr_int* thermo_opt, qr_int level) : t_(thermo_opt) {
    if (t_ == nullptr) return;
    saved_ = t_[THERMO_OPT_LEVEL - 1];
    t_[THERMO_OPT_LEVEL - 1] = level;
  }
  ~LevelScope() {
    if (t_ != nullptr) t_[THERMO_OPT_LEVEL - 1] = saved_;
  }
  LevelScope(const LevelScope&) = delete;
  LevelScope& operator=(const LevelScope&) = delete;

 private:
  qr_int* t_;
  qr_int saved_ = 0;
};

// Rows the standard formulation writes after the counter (flash block and phase flows).
qr_int standard_rows(const DriverCall& k);
// The refusal of a standard formulation without a host enthalpy row.
void refuse_enthalpy_row(qr_int unit, qr_int h_row);
// Free water outside the distributing range, which the flash block cannot take: its box, one
// error in the caller's count, and true.
bool refuse_water_outside(const DriverCall& k);

template <class Io>
void standard_rows(Io& io, const DriverCall& k) {
  using T = typename Io::T;
  const Config& c = k.c;
  const bool no_row = k.h_row <= 0;
  if (no_row) {
    refuse_enthalpy_row(k.unit, k.h_row);
    ++*k.refusals;
  }
  if (no_row || refuse_water_outside(k)) {
    const qr_int n = standard_rows(k);
    for (qr_int i = 0; i < n; ++i) io.put(++*k.row, T(0.0));
    for (qr_int r : {k.h_row, k.v_row})
      if (r > 0) io.put(r, T(0.0));  // the host's rows, which the flash would have written
    return;
  }
  const Range r = standard_range(k.thermo_opt, c.nc);
  const qr_int* w = FLASHENT_IDX;
  T in[5] = {io.at(k.feed[2]), io.at(w[15]), io.at(w[26]), T(0.0), T(0.0)};
  T pres[5] = {in[0], in[1], in[2], T(0.0), T(0.0)};
  if (c.nfw > 0) {
    in[3] = io.at(w[48]);
    in[4] = io.at(w[55]);
    io.to_psia(in, pres, 5);
  }
  FlashCall f{};
  f.nc = c.nc;
  f.d = r.d;
  f.e = r.e;
  f.nfw = c.nfw;
  f.h_row = k.h_row;
  f.v_row = k.v_row;
  f.feff_opt = c.feff;
  f.fw_opt = k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_FREE_WATER_VLE] : 0;
  f.row = k.row;
  f.ff1 = k.ff1;
  f.ff2 = k.ff2;
  for (int i = 0; i < 6; ++i) f.feed[i] = k.feed[i];
  f.unit = k.unit;
  f.ierr = k.ierr;
  ++*k.row;
  io.flash(f, pres);
  if (!c.flow.mass) return;
  auto flows = [&](int slot, qr_int n, const qr_int* ids, qr_int comp) {
    const T mole = io.at(w[slot + FLASHENT_IDX_MOLE]);
    io.put(++*k.row, io.at(w[slot + FLASHENT_IDX_MASS]) - io.mw(n, ids, comp) * mole * k.fm);
    if (c.flow.volume)
      io.put(++*k.row, io.at(w[slot + FLASHENT_IDX_VOLU]) - mole * io.at(w[slot + FLASHENT_IDX_MVOL]) * k.fv);
  };
  flows(FLASHENT_IDX_VSLOT, r.e, k.ids, w[FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP]);
  flows(FLASHENT_IDX_LSLOT, c.nc - r.d + 1, k.ids + (r.d - 1), w[FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP] + r.d - 1);
  if (c.nfw > 0) flows(FLASHENT_IDX_WSLOT, 1, k.ids + (c.nfw - 1), w[FLASHENT_IDX_WSLOT + FLASHENT_IDX_COMP]);
}

// The phase-slot blocks of substreams 2..n: one-phase properties at the slot's own state; the
// receiving slot takes the flashed stream's flows and composition, the others none. The host's
// true-species block, on its own positions, takes them too.
template <class Io>
void further_rows(Io& io, const DriverCall& k) {
  using T = typename Io::T;
  const Config& c = k.c;
  if (c.nss < 2 || !has_slots(c)) return;
  const int receiving = receiving_slot(c, k.thermo_opt, k.water_flag);
  const bool true_block = KAV_ISTRUE(&c.phase, &c.chem) != 0;
  constexpr int kTrue = -1;  // after the slots: the host's true-species block
  const LevelScope level(k.thermo_opt, 2);
  for (qr_int i = 2; i <= c.nss; ++i) {
    const qr_int n = count_of(c, i);
    if (n <= 0) continue;
    const qr_int o = offset_of(c, i);
    const qr_int* ids = k.ids + (i - 1) * k.ld;
    for (int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT, kTrue}) {
      if (slot == kTrue ? !true_block : !slot_present(c, slot)) continue;
      // Item FLASHENT_IDX_MASS ... FLASHENT_IDX_COMP of the block; the host's words are in that order.
      auto at = [&](int item) { return slot == kTrue ? k.tru[item] + o : slot_position(c, slot, item, i); };
      io.thermo_block(kL, n, ids, at(FLASHENT_IDX_COMP), at(FLASHENT_IDX_TEMP), at(FLASHENT_IDX_PRES));
      const T mole = io.at(at(FLASHENT_IDX_MOLE));
      if (c.flow.mass) io.put(++*k.row, io.at(at(FLASHENT_IDX_MASS)) - io.mw(n, ids, at(FLASHENT_IDX_COMP)) * mole);
      if (c.flow.volume) io.put(++*k.row, io.at(at(FLASHENT_IDX_VOLU)) - mole * io.at(at(FLASHENT_IDX_MVOL)));
      const bool takes = slot == receiving || slot == kTrue;
      io.put(++*k.row, takes ? mole - io.at(k.feed[0] + o) : mole);
      io.put(++*k.row, io.at(at(FLASHENT_IDX_TEMP)) - io.at(k.feed[1] + o));
      io.put(++*k.row, io.at(at(FLASHENT_IDX_PRES)) - io.at(k.feed[2] + o));
      io.put(++*k.row, io.at(at(FLASHENT_IDX_ENTH)) - io.rec_h(kL));
      io.put(++*k.row, io.at(at(FLASHENT_IDX_MVOL)) - io.rec_v(kL));
      for (qr_int m = 1; m <= n; ++m) {
        const T z = io.at(at(FLASHENT_IDX_COMP) + m - 1);
        io.put(++*k.row, takes ? z - io.at(k.feed[5] + o + m - 1) : z - 1.0 / static_cast<double>(n));
      }
    }
  }
}

// The chemistry preparation, for every phase code: the chemistry inquiry and descriptor, the
// reactions' results, then the salt species' properties at property level 2 (THERMO_OPT word 2
// restored on every path; without salt species it is not touched).
template <class Io>
Chemistry prepare_chemistry(const Io& io, const DriverCall& k) {
  const Chemistry ch = inquire_chemistry(k.chem_rec, k.c.ncomp, k.thermo_opt);
  io.reactions(ch, k.c.ncomp, k.ids, k.feed[1], k.feed[2]);
  if (ch.ns > 0) {
    const LevelScope level(k.thermo_opt, 2);
    io.salts(ch, k.feed[1], k.feed[2]);
  }
  return ch;
}

// The phase slots' properties and, with chemistry, their activity coefficients: the V slot's
// for phase code -2 (the second liquid), the L slot's, and the W slot's for phase code 3.
template <class Io>
void slot_properties(Io& io, const DriverCall& k, const Chemistry* ch) {
  const Config& c = k.c;
  const qr_int t = k.feed[1], p = k.feed[2];
  const qr_int* w = FLASHENT_IDX;
  const qr_int vcode = c.phase == -2 ? -1 : 1;
  if (KAV_ISVAPOR(&c.phase) != 0) {
    io.thermo_slot(kV, vcode, c.nc, k.ids, w[18], t, p);
    if (ch != nullptr && c.phase == -2) io.activity(*ch, kV, k.ids, w[18], t, p, 0);
  }
  if (KAV_ISLIQUID(&c.phase) != 0) {
    io.thermo_slot(kL, -1, c.nc, k.ids, w[29], t, p);
    if (ch != nullptr) io.activity(*ch, kL, k.ids, w[29], t, p, ch->nc);
  }
  if (c.nfw > 0) {
    io.thermo_slot(kW, -1, 1, k.ids + (c.nfw - 1), 0, t, p);
    io.maxsol(t, c.phase == -1 ? w[31] : w[31] + c.nfw - 1);
  }
  if (c.phase == 3) {
    io.thermo_slot(kW, -1, c.nc, k.ids, w[51], t, p);
    if (ch != nullptr) io.activity(*ch, kW, k.ids, w[51], t, p, 0);
  }
}

template <class Io>
void drive(Io& io, const DriverCall& k) {
  const Config& c = k.c;
  // Without a chemistry record the block has taken, there is nothing to prepare chemistry from.
  Chemistry chem;
  if (chemistry_taken(c)) chem = prepare_chemistry(io, k);
  if (has_slots(c)) {
    slot_properties(io, k, chemistry_taken(c) ? &chem : nullptr);
    if (c.form == Form::standard) {
      standard_rows(io, k);
    } else if (c.form == Form::electrolyte) {
      electrolyte_rows(io, k);
    } else {
      ResArgs r;
      r.nc = c.nc;
      r.ids = k.ids;
      r.solid_count = k.nsol;
      r.solid_ids = k.solid_ids;
      const Range d = standard_range(k.thermo_opt, c.nc);
      r.d = d.d;
      r.e = d.e;
      r.nfw = c.nfw;
      r.k = (c.phase == -2 || c.phase == 3) && k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_KEY_COMP] : 0;
      r.feff_opt = c.feff;
      r.fw_opt = k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_FREE_WATER_VLE] : 0;
      r.lookahead = k.ff2;  // the caller's second flash switch: the two-phase case's lookahead
      r.mass = c.flow.mass ? 1 : 0;
      r.volume = c.flow.volume ? 1 : 0;
      r.fm = k.fm;
      r.fv = k.fv;
      r.s = k.r37;
      r.t = k.r35;
      r.h_row = k.h_row;
      r.v_row = k.v_row;
      r.row = k.row;
      r.feed = k.feed[0];
      r.temp = k.feed[1];
      r.pres = k.feed[2];
      r.enth = k.feed[3];
      r.mvol = k.feed[4];
      r.z = k.feed[5];
      r.sf = k.solid.frac;
      r.ierr = k.ierr;
      io.cases(c.form == Form::clipped ? Formulation::clipped : Formulation::complementarity, c.phase, r);
    }
  }
  further_rows(io, k);
  const OutletShape shape{c, k.ids, k.nsol, k.ld};
  OutletWriter<Io> out{io, shape, k.solid, k.fm, k.fv, *k.row};
  if (outlet_present(c, Outlet::vapour))
    for (qr_int l = 1; l <= c.nss; ++l) out.vapour(l);
  if (outlet_present(c, Outlet::liquid))
    for (qr_int l = 1; l <= c.nss; ++l) out.liquid(l);
  if (outlet_present(c, Outlet::water))
    for (qr_int l = 1; l <= c.nss; ++l) out.water(l);
}

}  // namespace qrorb::flashent
