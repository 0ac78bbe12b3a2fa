// What a slot's labels take: the setter a label goes through by position and the indexed name
// Z(k). Each slot labels its positions by offset from its first position b (rvp/rvp_labels.h,
// flash_point/flash_point_labels.h). The slots' own instances label them bare (T, P, V.T); the
// analyzer puts the slot's name in front (RVP1.T, FP1.D), so that a temperature or a pressure
// reads as one wherever the slot sits.
#pragma once

#include <functional>
#include <string>

#include "models/common/slot_common.h"

namespace qrorb::slots {

using LabelAt = std::function<void(Int pos, const std::string& text)>;

inline std::string indexed(const std::string& name, Int k) { return name + "(" + std::to_string(k) + ")"; }

}  // namespace qrorb::slots
