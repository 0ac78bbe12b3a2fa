// The assay settings the analyzer's configuration reader checks, written once for every door
// that takes them: the reader writes its boxes where one is refused, the assay slot's own
// instance refuses the option word by name.
#pragma once

#include <cstdint>

namespace qrorb::assay {

// The fits' polynomial order (LINEAR 1, QUADRATIC 2, CUBIC 3 or a number above 0).
inline bool order_taken(std::int64_t order) { return order > 0; }

// The initial-point and final-point definitions, percent distilled.
inline bool initial_point_taken(double percent) { return percent >= 0.05 && percent <= 5.0; }
inline bool final_point_taken(double percent) { return percent >= 95.0 && percent <= 99.95; }

// A cut point, percent distilled.
inline bool cut_point_taken(double percent) { return percent >= 0.0 && percent <= 100.0; }

}  // namespace qrorb::assay
