// The phase property block: one or two variables per phase slot of a split state (vapour side,
// liquid, third liquid or free water, each salt species) held equal to that slot's property, and
// one mixture variable combining the slots weighted by their molar flows. Its counts are
// KAV_COMPR_PROPNMZ's (compr_blocks.h).
#pragma once

#include <string_view>

#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_sizes.h"

namespace qrorb::compr {

// The property by its short name (trailing blanks ignored): "ENTR", "CP", "CPRA", "CPRR";
// any other name has no slot rows and the molar-average mixture row.
enum class PhaseProperty { entropy, heat_capacity, ideal_ratio, real_ratio, other };
PhaseProperty phase_property(std::string_view name);

// Variables per slot: Cp and Cv for "CPRR", one otherwise.
inline Int slot_width(PhaseProperty p) { return p == PhaseProperty::real_ratio ? 2 : 1; }

// The slots a state with this phase description has: a vapour side and a liquid as its phase code
// tells; a free-water slot of the water entry alone where the state's flash block places one (at
// any code the block flashes, two liquids and code 3 among them); else, at code 3, one third slot
// of all components; the salt slots whose flows the block places (none for a chemistry record it
// refuses). One third slot at most: a code 3 with a free-water index has the block's free water
// there, which is what the block places for it. Sizes, positions and rows all count these, so
// that they lay out the same variables.
struct PropertySlots {
  bool vapour = false, liquid = false;
  bool third_liquid = false;  // phase code 3 without free water: all components
  bool free_water = false;    // one component, the water entry
  Int salts = 0;
  bool third() const { return third_liquid || free_water; }
  Int count() const { return (vapour ? 1 : 0) + (liquid ? 1 : 0) + (third() ? 1 : 0) + salts; }
};
PropertySlots property_slots(Int phase, Int water, Int chem, Int chem_pos, Int nc);

// A state's phase slots as COMPR_IDX words 16 and 32 count them: for a flashed state those of its
// phase property block, whose positions they reserve; for a state without a flash block (which has
// no property block) those of its phase code.
Int phase_slots(Int ncomp, const PhaseState& s);

// The block's counts for the named property on that state.
Sizes property_block_sizes(Int nc, PhaseProperty p, Int phase, Int water, Int chem, Int chem_pos);

}  // namespace qrorb::compr
