// The multistream exchanger's monotone copy of a profile table, written once on the scalar type:
// KAV_MHEATX_TABLE_ADJUST runs it on double, its twin on the forward-mode type.
#pragma once

#include <cstdint>

#include "framework/guarded.h"

namespace qrorb::exchangers::mheatx {

// dst(1..m) from src(1..m): dst(1) = src(1), each later step g dmax(e, g (src(j) - src(j-1)), e)
// with e = tolerance / m. Nothing for m <= 0 (no step to divide the tolerance into). src(j) reads
// point j (1-based), put(j, v) writes it; the array form below and the exchanger's rows share it.
template <class T, class Src, class Put>
void table_adjust_by(std::int64_t m, const Src& src, std::int64_t direction, double tolerance, const Put& put) {
  if (m <= 0) return;
  const double e = tolerance / static_cast<double>(m), g = static_cast<double>(direction);
  T last = src(1);
  put(1, last);
  for (std::int64_t j = 2; j <= m; ++j) {
    const T s = (src(j) - src(j - 1)) * g;
    last = guarded::dmax(T(e), s, e) * g + last;
    put(j, last);
  }
}

template <class T>
void table_adjust(std::int64_t m, const T* src, std::int64_t direction, double tolerance, T* dst) {
  table_adjust_by<T>(
      m, [&](std::int64_t j) { return src[j - 1]; }, direction, tolerance,
      [&](std::int64_t j, const T& v) { dst[j - 1] = v; });
}

}  // namespace qrorb::exchangers::mheatx

extern "C" void G_KAV_MHEATX_TABLE_ADJUST(const std::int64_t* g_p, const std::int64_t* m, const double* src,
                                          const double* g_src, const std::int64_t* ldg_src,
                                          const std::int64_t* direction, const double* tolerance, double* dst,
                                          double* g_dst, const std::int64_t* ldg_dst);
