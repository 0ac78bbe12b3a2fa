// Whether the flash-with-entrainment block has a case for a phase code: a code it has none for
// (with the free water and the formulation words given) adds no variable, and the rows the model
// reserves for the block stay unwritten. Instances that take phase codes as option words refuse
// such codes by name.
#pragma once

#include <string>

#include "kit/options.h"
#include "qrorb/flashent.h"

namespace qrorb::kit {

// One substream of nc components ids; topt and gen as the model hands them to the block.
inline bool flash_block_has_a_case(Int nc, const Int* ids, Int* topt, const Int* gen, Int phase, Int nfw) {
  const Int one = 1, zero = 0;
  Int v = 0, e = 0, z = 0;
  KAV_FLASHENT_NMZ(&one, &zero, &nc, ids, &zero, topt, gen, &phase, &nfw, &zero, &zero, &zero, &zero, &zero, &zero,
                   &zero, &zero, &zero, &zero, &zero, &one, &one, &v, &e, &z);
  return v != 0;
}

// The refusal of a phase code the block has no case for, by the word that gave it.
[[noreturn]] inline void refuse_phase_without_flash_case(const std::string& word, Int phase) {
  throw OptionError("option " + word + ": the flash block has no case for phase code " + std::to_string(phase));
}

inline void require_flash_case(Int nc, const Int* ids, Int* topt, const Int* gen, Int phase, Int nfw,
                               const std::string& word) {
  if (!flash_block_has_a_case(nc, ids, topt, gen, phase, nfw)) refuse_phase_without_flash_case(word, phase);
}

}  // namespace qrorb::kit
