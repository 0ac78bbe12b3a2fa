// The assay settings the analyzer's configuration reader checks, written once for every door
// that takes them: the reader writes its boxes where one is refused, the assay slot's own
// instance refuses the option word by name. Cut points are read once too: both doors take the
// whole numbers the reader makes of them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qrorb::assay {

// The fits' polynomial order (LINEAR 1, QUADRATIC 2, CUBIC 3 or a number above 0).
inline bool order_taken(std::int64_t order) { return order > 0; }

// The initial-point and final-point definitions, percent distilled.
inline bool initial_point_taken(double percent) { return percent >= 0.05 && percent <= 5.0; }
inline bool final_point_taken(double percent) { return percent >= 95.0 && percent <= 99.95; }

// A cut point, percent distilled.
inline bool cut_point_taken(double percent) { return percent >= 0.0 && percent <= 100.0; }

// What a list of cut points holds once read: each value truncated toward zero to a whole number
// (10.7 is the cut point 10), then every pair of places (0-based, first < second) that hold the
// same value, and every place whose value lies outside 0 to 100.
struct CutPointFindings {
  std::vector<std::pair<std::size_t, std::size_t>> repeated;
  std::vector<std::size_t> outside;
  bool any() const { return !repeated.empty() || !outside.empty(); }
};
inline CutPointFindings read_cut_points(double* list, std::size_t count) {
  CutPointFindings f;
  for (std::size_t i = 0; i < count; ++i) list[i] = std::trunc(list[i]);
  for (std::size_t k = 0; k < count; ++k)
    for (std::size_t j = k + 1; j < count; ++j)
      if (list[k] == list[j]) f.repeated.emplace_back(k, j);
  for (std::size_t i = 0; i < count; ++i)
    if (!cut_point_taken(list[i])) f.outside.push_back(i);
  return f;
}

}  // namespace qrorb::assay
