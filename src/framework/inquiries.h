// Phase, substream and chemistry inquiries (pure look-ups; no messages, no settings).
#pragma once

#include <cstdint>
#include <string>

namespace qrorb::inquiry {

using Int = std::int64_t;

// Whether a code is a phase code the property call and the flash block know: 1 vapour, -1 liquid,
// 0 vapour-liquid, -2 liquid-liquid, 3 vapour-liquid-free water, -4 one phase without equilibrium,
// -3 no flash. The inquiries below answer any value, but no other value is a stream's phase.
bool is_phase_code(Int phase);
bool is_vapor(Int phase);
bool is_liquid(Int phase);
bool is_flash(Int phase, Int water, Int chem);
bool is_true_chemistry(Int phase, Int chem);
Int nphase(Int phase, Int water);
Int nphase_with_salts(Int phase, Int water, Int chem, Int chem_pos);
bool has_solids(Int chem, Int chem_pos);
void fill_chemistry_idx(Int chem_pos, Int ncomp);  // all 18 words of CHEMISTRY_IDX

Int substream_count(Int class_pos);
Int substream_index(Int class_pos, Int k);
std::string substream_name(Int class_pos, Int k);  // 8 characters
void substream_id(Int class_pos, Int k, std::int64_t id[2]);
Int stream_length(Int nsubs, const Int* ncomps, Int base, Int extra);

}  // namespace qrorb::inquiry
