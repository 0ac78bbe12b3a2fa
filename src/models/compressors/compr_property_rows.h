// The phase property block's rows: per phase slot of a split state, its Cp (and Cv) or its
// entropy held equal to the slot's property, and the mixture variable combining the slots by
// their molar flows. Written once on the I/O policy: the base block on io::Plain, its derivative
// twin on io::Twin.
#pragma once

#include "framework/io_policy.h"
#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_property_block.h"

namespace qrorb::compr {

// The molar gas constant of the ideal-gas heat-capacity ratio, J/(kmol K).
inline constexpr double kGasConstantSI = 8314.33;

template <class Io>
struct PropertyBlockArgs {
  Int split = 0;  // position before the state's flash block (re-placed from a copy)
  Int nc = 0;
  const Int* comps = nullptr;
  Int* topt = nullptr;  // THERMO_OPT: words 2 and 31 changed during the call, then restored
  const Int* gen_opt = nullptr;
  PhaseProperty prop = PhaseProperty::other;
  bool evaluate = true;  // false: the phase slots take the records as the caller left them
  PhaseState state;
  EntrainmentModes modes;
  Int flow = 0, temp = 0, pres = 0;  // positions of the state's molar flow, T and P
  io::Work<Io> w;                    // rec/phi: vapour side, liquid, third slot and salts
};

// Writes the block's rows after `row` (left at the last row written) for the block whose own
// variables follow `block`; returns the position of the mixture variable.
Int property_rows(const io::Plain& io, const PropertyBlockArgs<io::Plain>& a, Int block, Int& row);
Int property_rows(const io::Twin& io, const PropertyBlockArgs<io::Twin>& a, Int block, Int& row);

}  // namespace qrorb::compr
