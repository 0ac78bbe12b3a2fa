// Writing a twin's results from values of a fixed width N (ad::FwdN) inside twin::run: the call's
// own directions (the active width) only, which may be fewer than N, as the caller's derivative
// arrays may hold no more. Reading goes through twin::BasicFrame::in, which zeroes the rest.
#pragma once

#include <cstdint>
#include <span>

#include "framework/fwd.h"

namespace qrorb::twin {

// Writes element j of an active output: the value and the call's directions of column j.
template <int N>
void out(const ad::FwdN<N>& x, double* value, double* deriv, std::int64_t ld, std::int64_t j = 1) {
  value[j - 1] = x.v;
  double* col = deriv + (j - 1) * ld;
  const int w = ad::width();
  for (int i = 0; i < w; ++i) col[i] = x.d[i];
}
template <int N>
void out(std::span<const ad::FwdN<N>> x, double* value, double* deriv, std::int64_t ld) {
  for (std::size_t j = 0; j < x.size(); ++j) out(x[j], value, deriv, ld, static_cast<std::int64_t>(j) + 1);
}

}  // namespace qrorb::twin
