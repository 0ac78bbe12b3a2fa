// A model's start read and written by 1-based position: a value of x (0 past either end, as an
// unplaced word reads), and a (position, value) pair kept only where the position lies within x
// and the value is finite, so that a start computed from missing properties leaves the value a
// host already holds.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qrorb::kit {

inline double value_at(const std::vector<double>& x, std::int64_t pos) {
  return pos >= 1 && pos <= static_cast<std::int64_t>(x.size()) ? x[static_cast<std::size_t>(pos - 1)] : 0.0;
}

inline void put_start_value(const std::vector<double>& x, std::vector<std::pair<std::int64_t, double>>& out,
                            std::int64_t pos, double v) {
  if (pos >= 1 && pos <= static_cast<std::int64_t>(x.size()) && std::isfinite(v)) out.emplace_back(pos, v);
}

}  // namespace qrorb::kit
