// The free-water word of an instance (NFW, and a side's or the suction's own): 0 for none, else
// the place of WATER in the component list the model's flash block takes. The block's free-water
// rows take that component's properties as water's, and its positions offset into the list by it,
// so any other value is refused (OptionError) before the model is sized.
#pragma once

#include <string>
#include <vector>

#include "kit/options.h"

namespace qrorb::kit {

// The word's value checked against the list (default 0).
Int free_water_word(const Options& o, const std::string& word, const std::vector<Int>& ids);

// A value already read (one entry of a per-stream list) checked against its list.
Int checked_free_water(Int nfw, const std::string& word, const std::vector<Int>& ids);

}  // namespace qrorb::kit
