// Which slots a split state has, and the phase property block's sizes.
#include "framework/inquiries.h"
#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_property_block.h"
#include "qrorb/inquiries.h"
#include "qrorb_common/text_field.h"

namespace qrorb::compr {

PhaseProperty phase_property(std::string_view name) {
  const std::string_view n = text::rtrim(name);
  if (n == "ENTR") return PhaseProperty::entropy;
  if (n == "CP") return PhaseProperty::heat_capacity;
  if (n == "CPRA") return PhaseProperty::ideal_ratio;
  if (n == "CPRR") return PhaseProperty::real_ratio;
  return PhaseProperty::other;
}

PropertySlots property_slots(Int phase, Int water, Int chem, Int chem_pos, Int nc) {
  PropertySlots s;
  s.vapour = inquiry::is_vapor(phase);
  s.liquid = inquiry::is_liquid(phase);
  const PlacedSlots placed = placed_slots(nc, {phase, water, chem, chem_pos});
  s.free_water = placed.free_water;
  s.third_liquid = phase == 3 && !s.free_water;
  if (chem != 0) {
    inquiry::fill_chemistry_idx(chem_pos, nc);
    s.salts = placed.salts;
  }
  return s;
}

Int phase_slots(Int ncomp, const PhaseState& s) {
  if (!inquiry::is_flash(s.phase, s.water, s.chem)) return inquiry::nphase(s.phase, s.water);
  return property_slots(s.phase, s.water, s.chem, s.chem_rec, ncomp).count();
}

Sizes property_block_sizes(Int nc, PhaseProperty p, Int phase, Int water, Int chem, Int chem_pos) {
  const Int n = slot_width(p);
  const PropertySlots s = property_slots(phase, water, chem, chem_pos, nc);
  Sizes z{1, 1, 2};  // the mixture row: its variable and the total molar flow
  // a slot of all components: its rows read the slot variable, T, P and the compositions; the
  // mixture row gains the slot's variables and its molar flow
  const Sizes full{n, n, (nc + 4) * n + 1};
  const Sizes single{n, n, 4 * n + 1};  // one-component rows: slot variable, T and P
  if (s.vapour) z += full;
  if (s.liquid) z += full;
  if (s.third_liquid) z += full;
  if (s.free_water) z += single;
  for (Int i = 0; i < s.salts; ++i) z += single;
  return z;
}

}  // namespace qrorb::compr
