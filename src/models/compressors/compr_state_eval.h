// The two ways a method block evaluates a state of the compressor: one property call for a
// single-phase state, or the flash with entrainment (no entrainment) followed by the phase
// entropy block for a split state. Both leave THERMO_OPT as they found it; their property calls
// count into a count of their own (a failed evaluation leaves the record as it stands).
#pragma once

#include "flashent/entry.h"
#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_layout.h"
#include "models/compressors/compr_method_args.h"
#include "models/compressors/compr_property_rows.h"
#include "models/compressors/compr_thermo_scope.h"
#include "thermo/property_io.h"

namespace qrorb::compr {

// THERMO_OPT property levels: up to the entropy, and the same with K-values for a flash.
inline constexpr Int kEntropyLevel = 3, kFlashLevel = 5;

template <class Io>
struct StateProperties {
  typename Io::T h, v, s;  // molar enthalpy, molar volume, molar entropy
};

// One property call for a single-phase state with phase code `phase`, composition from position
// `comp`, temperature at position `temp` and pressure at `pres`, at THERMO_OPT as the caller set
// it. Returns the record holding the result: the vapour record (RES2) for phase code 1, the
// liquid record (RES1) for every other code.
template <class Io>
const typename Io::Out& one_phase_at(const MethodArgs<Io>& a, Int phase, Int comp, Int temp, Int pres) {
  Int errors = 0;  // the block's own count: a failed evaluation leaves the record as it is
  thermo::property_call(a.io, a.topt, phase, a.nc, a.comps, comp, comp, temp, pres, a.w.rec[io::kLiquid],
                        a.w.rec[io::kVapour], a.w.phi[io::kLiquid], a.w.phi[io::kVapour], a.w.kval, a.w.dslot,
                        errors);
  return a.w.rec[phase == 1 ? io::kVapour : io::kLiquid];
}

// The same with the composition, temperature and pressure by COMPR_IDX words.
template <class Io>
const typename Io::Out& one_phase_call(const MethodArgs<Io>& a, Int phase, int comp, int temp, int pres) {
  return one_phase_at(a, phase, a.p(comp), a.p(temp), a.p(pres));
}

// Enthalpy, volume and entropy of a single-phase state (property level 3 for the call).
template <class Io>
StateProperties<Io> one_phase_state(const MethodArgs<Io>& a, Int phase, int comp, int temp, int pres) {
  ThermoScope scope(a.topt);
  scope.level(kEntropyLevel);
  const auto& r = one_phase_call(a, phase, comp, temp, pres);
  return {io::word(r, 3), io::word(r, 2), io::word(r, 5)};
}

// A split state by COMPR_IDX words: its flash block, its stream (molar flow, temperature,
// pressure, enthalpy, molar volume, first mole fraction), its true-component block (the same six
// items) and its phase entropies (first per-phase word; molar flow, temperature and pressure).
struct SplitState {
  int flash = 0;
  PhaseState ph;
  int stream[6] = {};
  int tru[6] = {};
  int entropy = 0;
  int flow = 0, temp = 0, pres = 0;
};

// Where a flash block and its state lie, as positions: the position before the block, the
// state's stream (molar flow, temperature, pressure, enthalpy, molar volume, first mole
// fraction) and its true-component block (the same six items).
struct FlashAt {
  Int before = 0;
  PhaseState ph;
  Int stream[6] = {};
  Int tru[6] = {};
};

template <class Io>
FlashAt flash_at(const MethodArgs<Io>& a, const SplitState& s) {
  FlashAt f{a.p(s.flash) - 1, s.ph, {}, {}};
  for (int i = 0; i < 6; ++i) f.stream[i] = a.p(s.stream[i]), f.tru[i] = a.p(s.tru[i]);
  return f;
}

// Two rows reserved for the state's enthalpy and molar volume, then the flash block's rows (it
// fills the two reserved rows) with the entrainment modes given. What the block refuses (a mode,
// a chemistry record) is boxed and counted in the call's error count.
template <class Io>
void flash_state(const MethodArgs<Io>& a, Int& row, const FlashAt& s, const EntrainmentModes& modes) {
  io::Rows<Io> out{a.io, row};
  const Int h_row = out.skip(), v_row = out.skip();
  Int pos = s.before;
  flashent::EntrainArgs e;
  e.pos = &pos, e.row = &row, e.h_row = h_row, e.v_row = v_row;
  e.nss = 1, e.ncomp = &a.nc, e.ids = a.comps, e.ld = a.nc, e.nsol = 0;
  e.thermo_opt = a.topt, e.gen_opt = a.gen_opt;
  e.phase = s.ph.phase, e.nfw = s.ph.water, e.chem = s.ph.chem, e.chem_rec = s.ph.chem_rec;
  e.ff1 = kWaterInLiquid, e.ff2 = outlet_lookahead(), e.water_flag = 0, e.mass = 0, e.volume = 0, e.fm = 1.0, e.fv = 1.0;
  for (int i = 0; i < 6; ++i) e.modes[i] = modes.m[i];
  e.feed = {s.stream[0], s.stream[1], s.stream[2], s.stream[3], s.stream[4], s.stream[5]};
  e.solid.frac = 0, e.solid.mole = e.feed.mole, e.solid.enth = e.feed.enth, e.solid.mvol = e.feed.mvol;
  e.solid.comp = e.feed.comp;
  e.tru[0] = e.tru[1] = e.tru[2] = s.tru[0];
  for (int i = 1; i < 6; ++i) e.tru[2 + i] = s.tru[i];
  e.ierr = a.ierr;
  flashent::entrain(a.io, e, a.w);
}

// A split state without entrainment: its flash rows, then the entropy block's, one per phase
// slot and the mixture row.
template <class Io>
void split_state(const MethodArgs<Io>& a, Int& row, const SplitState& s) {
  ThermoScope scope(a.topt);
  scope.level(kFlashLevel);
  flash_state(a, row, flash_at(a, s), EntrainmentModes{});
  PropertyBlockArgs<Io> b;
  b.split = a.p(s.flash) - 1;
  b.nc = a.nc, b.comps = a.comps, b.topt = a.topt, b.gen_opt = a.gen_opt;
  b.prop = PhaseProperty::entropy;
  b.evaluate = false;  // the phases as the flash block left them in the records
  b.state = s.ph;
  b.flow = a.p(s.flow), b.temp = a.p(s.temp), b.pres = a.p(s.pres);
  b.w = a.w;
  property_rows(a.io, b, a.p(s.entropy) - 1, row);
}

// The entropy block alone over the phases of the mixed inlet, each evaluated at the inlet's
// temperature and pressure (its flash rows belong to the inlet mixing); the mixture variable
// follows the `first` per-phase word.
template <class Io>
void inlet_phase_entropies(const MethodArgs<Io>& a, Int& row, int first, int flow, int temp, int pres) {
  PropertyBlockArgs<Io> b;
  b.split = a.p(idx_word::kInFlash) - 1;
  b.nc = a.nc, b.comps = a.comps, b.topt = a.topt, b.gen_opt = a.gen_opt;
  b.prop = PhaseProperty::entropy;
  b.evaluate = true;
  b.state = a.inlet();
  b.flow = a.p(flow), b.temp = a.p(temp), b.pres = a.p(pres);
  b.w = a.w;
  property_rows(a.io, b, a.p(first) - 1, row);
}

// The entropy of the mixed inlet at word `entropy`: one property row for a single phase, else the
// entropy block over its phases (per-phase words from `first`).
template <class Io>
void inlet_entropy(const MethodArgs<Io>& a, Int& row, int first, int entropy, int temp, int pres) {
  if (a.p(idx_word::kInPhases) < 2) {
    const auto s = one_phase_state(a, a.inlet().phase, idx_word::kInComp, temp, pres).s;
    io::Rows<Io>{a.io, row}.next(a.X(entropy) - s);
    return;
  }
  inlet_phase_entropies(a, row, first, 7, temp, pres);
}

// The isentropic outlet state of the isentropic and entropy-based methods, split over the
// outlet's phases.
template <class Io>
SplitState isentropic_outlet(const MethodArgs<Io>& a) {
  return {83, a.out, {24, 73, 20, 80, 81, 29}, {74, 75, 76, 77, 78, 79}, 84, 74, 73, 20};
}

}  // namespace qrorb::compr
