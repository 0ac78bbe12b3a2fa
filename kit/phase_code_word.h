// An instance's phase-code words (PHASE, a side's, the suction's, a mixed inlet's, one entry of a
// per-stream list): a code the property call and the flash block know (1 vapour, -1 liquid, 0
// vapour-liquid, -2 liquid-liquid, 3 vapour-liquid-free water, -4 one phase without equilibrium,
// -3 no flash). Any other value would size a flash block as some other code's, or none, so it is
// refused (OptionError) before the model is sized, in every family by this one check; a family
// that takes fewer codes refuses the rest itself.
#pragma once

#include <string>
#include <vector>

#include "kit/options.h"

namespace qrorb::kit {

// The word's value (fallback when not given) checked.
Int phase_code_word(const Options& o, const std::string& word, Int fallback);

// A value already read (one entry of a per-stream list) checked.
Int checked_phase_code(Int code, const std::string& word);

// Why a code is no phase code ("2 is no phase code (1 vapour, ...)"), "" for a phase code: the one
// text of the refusal, which declared words of values "phase" (kit/declared_words.h) give too.
std::string phase_code_refusal(Int code);

// The phase codes, in the order the refusal names them.
const std::vector<Int>& phase_codes();

}  // namespace qrorb::kit
