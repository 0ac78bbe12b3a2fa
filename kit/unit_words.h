// Units of measure named in option words ("VOLUNIT=CFM"), as the stream models' instances take a
// flow unit a host would otherwise give by number.
#pragma once

#include <string>

#include "kit/options.h"

namespace qrorb::kit {

// The number of the unit a word names (the fallback's when the word is absent, 0 for none);
// throws OptionError naming the word for a name the units registry lacks.
Int unit_word(const Options& o, const std::string& word, const std::string& fallback = "");

}  // namespace qrorb::kit
