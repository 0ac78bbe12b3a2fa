// Labels of a flash-point slot by offset from the slot's first position b, bare in the slot's own
// instance and behind the slot's name in the analyzer's.
#pragma once

#include <string>

#include "models/common/slot_labels.h"

namespace qrorb::slots {

// D, T, P, Y(i), VPHI(i), LPHI(i), Q(i).
inline void label_flash_point_slot(Int b, Int n, const std::string& prefix, const LabelAt& set) {
  set(b, prefix + "D"), set(b + 1, prefix + "T"), set(b + 2, prefix + "P");
  for (Int i = 1; i <= n; ++i) {
    set(b + 2 + i, prefix + indexed("Y", i)), set(b + n + 2 + i, prefix + indexed("VPHI", i));
    set(b + 2 * n + 2 + i, prefix + indexed("LPHI", i)), set(b + 3 * n + 2 + i, prefix + indexed("Q", i));
  }
}

}  // namespace qrorb::slots
