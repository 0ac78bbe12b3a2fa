// The analyzer's variable positions as its layout walk placed them.
#pragma once

#include "qrorb/anlzr.h"

namespace qrorb::anlzr {

// The 1-based position in X of layout word `word` (0 when this configuration does not place it).
inline Int layout_pos(int word) { return ANLZR_IDX[word]; }

}  // namespace qrorb::anlzr
