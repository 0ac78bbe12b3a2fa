// The multistream exchanger's monotone copy of a profile table, written once on the scalar type:
// KAV_MHEATX_TABLE_ADJUST runs it on double, its twin on the forward-mode type.
#pragma once

#include <cstdint>

#include "framework/guarded.h"

namespace qrorb::exchangers::mheatx {

// dst(1..m) from src(1..m): dst(1) = src(1), each later step g dmax(e, g (src(j) - src(j-1)), e)
// with e = tolerance / m. Nothing for m <= 0 (no step to divide the tolerance into).
template <class T>
void table_adjust(std::int64_t m, const T* src, std::int64_t direction, double tolerance, T* dst) {
  if (m <= 0) return;
  for (std::int64_t j = 0; j < m; ++j) dst[j] = src[j];
  const double e = tolerance / static_cast<double>(m), g = static_cast<double>(direction);
  for (std::int64_t j = 1; j < m; ++j) {
    const T s = (src[j] - src[j - 1]) * g;
    dst[j] = guarded::dmax(T(e), s, e) * g + dst[j - 1];
  }
}

}  // namespace qrorb::exchangers::mheatx

extern "C" void G_KAV_MHEATX_TABLE_ADJUST(const std::int64_t* g_p, const std::int64_t* m, const double* src,
                                          const double* g_src, const std::int64_t* ldg_src,
                                          const std::int64_t* direction, const double* tolerance, double* dst,
                                          double* g_dst, const std::int64_t* ldg_dst);
