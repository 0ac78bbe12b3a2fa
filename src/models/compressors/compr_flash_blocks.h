// The compressor's flash-with-entrainment blocks: one substream of the model's components, both
// flow flags 0; only the outlet's own block carries the entrainment modes of GEN_OPT.
#pragma once

#include "models/compressors/compr_sizes.h"

namespace qrorb::compr {

// A state's phase description.
struct PhaseState {
  Int phase = 0, water = 0, chem = 0, chem_rec = 0;
};

// The six entrainment modes, in the order the flash block takes them.
struct EntrainmentModes {
  Int m[6] = {};
};
EntrainmentModes outlet_modes(const Int* gen_opt);

// Places one flash block after `next` (FLASHENT_IDX then describes it); returns its size. The
// mass- and volume-flow flags are 0 for every block of the compressor itself.
Int place_flash(Int& next, Int ncomp, const PhaseState& s, const Int* gen_opt, const EntrainmentModes& modes,
                Int mass = 0, Int volume = 0);

// The salt species whose molar flows a state's flash block places: those of its chemistry record
// where the block takes the record for the state's phase code; none without chemistry or where
// the block refuses the record (its salt count is then nothing to lay out by). GEN_OPT does not
// decide whether the block takes a record.
Int placed_salts(Int ncomp, const PhaseState& s);
// A state's phase slots as the compressor counts them (COMPR_IDX words 16 and 32): those of its
// phase code and free water, and the salts its flash block places.
Int phase_slots(Int ncomp, const PhaseState& s);

// Counts of one flash block.
Sizes flash_sizes(Int ncomp, const Int* comps, Int* thermo_opt, const Int* gen_opt, const PhaseState& s,
                  const EntrainmentModes& modes);

}  // namespace qrorb::compr
