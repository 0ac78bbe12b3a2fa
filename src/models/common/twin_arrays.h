// An active array of a twin's caller mirrored element for element in a twin::Frame: read in
// whole, written back whole (values and derivative rows 1..g_p_), so that elements the template
// leaves alone come back as they were.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "framework/arena.h"
#include "framework/fwd.h"

namespace qrorb::assay {

struct ActiveArray {
  double* value;
  double* deriv;
  std::int64_t ld;
  std::int64_t count;  // elements; none when 0 or less

  ActiveArray(const double* v, const double* g, std::int64_t lead, std::int64_t n)
      : value(const_cast<double*>(v)), deriv(const_cast<double*>(g)), ld(lead), count(std::max<std::int64_t>(n, 0)) {}

  std::span<ad::Fwd> in(twin::Frame& frame) const { return frame.in(value, deriv, ld, count); }
  // Only for arrays the caller passed as writable.
  void out(std::span<const ad::Fwd> x) const { twin::out(x, value, deriv, ld); }
  // One array for two arguments that are the same array of the caller (by value and derivative
  // array), covering both.
  bool same_as(const ActiveArray& o) const { return value == o.value && deriv == o.deriv && ld == o.ld; }
  ActiveArray covering(const ActiveArray& o) const { return {value, deriv, ld, std::max(count, o.count)}; }
};

// Elements a column-major array of `cols` columns of `rows` rows spans at leading dimension ld.
inline std::int64_t extent(std::int64_t ld, std::int64_t rows, std::int64_t cols) {
  return rows < 1 || cols < 1 ? 0 : ld * (cols - 1) + rows;
}

}  // namespace qrorb::assay
