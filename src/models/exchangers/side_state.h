// What the side's rows and its zone rows share: a one-phase property call of a state and the
// flash with entrainment of a state of the side's stream, each on the residual body's policy.
#pragma once

#include "flashent/block_args.h"
#include "flashent/entry.h"
#include "flashent/fluid_part.h"
#include "framework/io_policy.h"
#include "models/exchangers/side.h"

namespace qrorb::exchangers {

// Enthalpy and molar volume of one phase at positions t and p with the composition at position
// comp: the first property record for liquid and one-phase codes, the second for vapour. A state's
// fluid beside the side's solid (beside_solid: its "MIXED" substream, whose rows blend the solid
// in) is the fluid the solid leaves, as the side's flash blocks split it. The property interface
// clears the count it is handed on its first call: the errors are added to the caller's count. A
// phase code that names no single phase (a flashed code on a state the layout does not flash)
// fills no record: the invalid-phase box, one error, and 0 for both.
template <class Io>
struct PhaseState {
  typename Io::T h, v;
};
void invalid_phase(const SideCall& c);
template <class Io>
PhaseState<Io> one_phase(const Io& io, const io::Work<Io>& w, const Side& s, Int phase, Int n, const Int* ids,
                         Int comp, Int t, Int p, const SideCall& c, bool beside_solid) {
  if (phase != 1 && phase != -1 && phase != -4) {
    invalid_phase(c);
    return {typename Io::T(0.0), typename Io::T(0.0)};
  }
  Int* ierr = c.ierr;
  Int errors = 0;
  const Int nsol = beside_solid ? s.ncomp[s.nss] : 0;
  flashent::fluid_property_call(io, s.topt, phase, n, ids, comp, t, p, nsol, s.ids + s.nss * s.ld, w, errors);
  *ierr += errors;
  const int slot = phase == 1 ? io::kVapour : io::kLiquid;
  return {io::word(w.rec[slot], 3), io::word(w.rec[slot], 2)};
}

// The flash block's arguments for a state of the side's stream: block after position pos, the
// state's enthalpy and volume rows h and v, the refusals counted in ierr; the caller sets the
// stream, phase and modes.
inline flashent::EntrainArgs flash_args(const Side& s, Int& pos, Int* row, Int h, Int v, Int* ierr) {
  flashent::EntrainArgs a;
  a.pos = &pos, a.row = row, a.h_row = h, a.v_row = v;
  a.nss = s.nss, a.ncomp = s.ncomp, a.ids = s.ids, a.ld = s.ld, a.nsol = 0;
  a.thermo_opt = s.topt, a.gen_opt = s.gen, a.phase = s.phase, a.nfw = s.nfw, a.chem = s.chem;
  a.chem_rec = s.chem_rec, a.ff1 = s.ff1, a.ff2 = s.ff2, a.water_flag = 0, a.mass = 0, a.volume = s.volflag;
  a.fm = s.mf, a.fv = s.vf;
  a.ierr = ierr;
  return a;
}

// Where the side's solid block lies (side words 42 to 49).
inline flashent::SolidBlockAt solid_block() {
  return {B(kSolFrac), B(kSolMole), B(kSolTemp), B(kSolPres), B(kSolEnth), B(kSolMvol), B(kSolComp), B(kSolSum)};
}

// The same for a state of the side's stream that is no outlet (the saturation state, a profile
// point, a special state): its first substream alone is flashed, as its sizes count it
// (own_flash_counts). The state carries the side's solid at its share (blend_solid), so its flash
// is handed the solid as the outlet's is: the fluid it splits leaves out what the solid takes, or
// a component the solid names (water as ice) would be counted in the fluid and in the blend.
inline flashent::EntrainArgs state_flash_args(const Side& s, Int& pos, Int* row, Int h, Int v, Int* ierr) {
  flashent::EntrainArgs a = flash_args(s, pos, row, h, v, ierr);
  a.nss = 1;
  a.nsol = s.ncomp[s.nss];
  if (a.nsol > 0) {
    a.solid_ids = s.ids + s.nss * s.ld;  // after every substream, though the first alone is flashed
    a.solid = solid_block();
  }
  return a;
}

// The side's solid blended into the enthalpy and volume rows h_row and v_row of a state of its
// stream (its enthalpy and volume at positions enth and mvol), rows written already for the
// state's fluid: every state of the side's stream carries the solid at its share, as the side's
// inlet and outlet do. Nothing on a side without a solid.
template <class Io>
void blend_solid(const Io& io, const Side& s, Int h_row, Int v_row, Int enth, Int mvol) {
  if (s.ncomp[s.nss] <= 0) return;
  flashent::AdjustArgs a{h_row, v_row, s.chem, {}, solid_block()};
  a.mix.enth = enth, a.mix.mvol = mvol;
  flashent::adjust(io, a);
}

// The eight true-species positions a state hands the flash block from the six words of its
// true-species block from word `word` on (mole flow, temperature, pressure, enthalpy, molar
// volume, first mole fraction): mass, volume and mole flow all at the first word's position.
inline void true_block(int word, Int* tru) {
  tru[0] = tru[1] = tru[2] = B(word);
  for (int i = 1; i < 6; ++i) tru[2 + i] = B(word + i);
}

}  // namespace qrorb::exchangers
