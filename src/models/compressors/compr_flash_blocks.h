// The compressor's flash-with-entrainment blocks: one substream of the model's components, both
// flow flags 0; only the outlet's own block carries the entrainment modes of GEN_OPT.
#pragma once

#include "models/compressors/compr_sizes.h"
#include "qrorb/export.h"

namespace qrorb::compr {

// A state's phase description.
struct PhaseState {
  Int phase = 0, water = 0, chem = 0, chem_rec = 0;
};

// The flash block's two switches, on for every block of the compressor: the liquid takes water by
// its equilibrium row, and the phase state looks one Newton step of the split ahead.
inline constexpr Int kWaterInLiquid = -1, kLookAhead = -1;

// The lookahead the outlet blocks' rows and their twin take: kLookAhead, but while a host's
// structure probe holds it off (kit/clipped_structure.h). Held on, a probe of a split past its
// clip keeps the split unclipped wherever the Rachford-Rice step from the probed state's
// coefficients lands inside, so the summation row that takes the split's excess once the solve
// reaches a state where the step lands past (a liquid that vanishes) never shows the split, and
// the solve's Jacobian lacks that entry. One per thread, as probes run.
qr_logical& outlet_lookahead();

// The six entrainment modes, in the order the flash block takes them.
struct EntrainmentModes {
  Int m[6] = {};
};
EntrainmentModes outlet_modes(const Int* gen_opt);

// Places one flash block after `next` (FLASHENT_IDX then describes it); returns its size. The
// mass- and volume-flow flags are 0 for every block of the compressor itself.
Int place_flash(Int& next, Int ncomp, const PhaseState& s, const Int* gen_opt, const EntrainmentModes& modes,
                Int mass = 0, Int volume = 0);

// The slots of a state's flash block that its phase code alone does not tell: a free-water slot
// (the water entry alone) and the salt species' molar flows, as the block lays them out for the
// state's phase code, free-water index and chemistry record. No free water for a state without a
// flash block, a free-water index outside the components or under electrolyte chemistry (whose
// cases have no free-water phase); no salts without chemistry or where the block refuses the
// record (its salt count is then nothing to lay out by). GEN_OPT is not read: a formulation it
// selects that lays out no free water for the code leaves that slot without flows.
struct PlacedSlots {
  bool free_water = false;
  Int salts = 0;
};
PlacedSlots placed_slots(Int ncomp, const PhaseState& s);

// Counts of one flash block.
Sizes flash_sizes(Int ncomp, const Int* comps, Int* thermo_opt, const Int* gen_opt, const PhaseState& s,
                  const EntrainmentModes& modes);

}  // namespace qrorb::compr
