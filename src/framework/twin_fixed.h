// Twins on values of a fixed width N (ad::FwdN) inside twin::run: the choice of N for a call,
// and writes of the call's own directions (the active width) only, which may be fewer than N, as
// the caller's derivative arrays may hold no more. Reading goes through twin::BasicFrame::in,
// which zeroes the rest.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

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

// Calls body(std::type_identity<S>{}) with S the smallest fixed width that holds w directions
// (12, 20 or 32), or the library's width above that and for 6 directions or fewer: every
// operation runs over all N directions of a fixed width, so a call that fills less than half of
// 12 does more work on it than on the library's width.
template <class Body>
decltype(auto) on_fitting_type(int w, Body&& body) {
  if (w <= 6) return body(std::type_identity<ad::Fwd>{});
  if (w <= 12) return body(std::type_identity<ad::Fwd12>{});
  if (w <= 20) return body(std::type_identity<ad::Fwd20>{});
  if (w <= 32) return body(std::type_identity<ad::Fwd32>{});
  return body(std::type_identity<ad::Fwd>{});
}

}  // namespace qrorb::twin
