// An active array of a derivative twin as the binary interface hands it over: the values, the
// derivative array (column j holds the g_p_ derivatives of element j) and its leading dimension.
// Active is read, ActiveOut written; both are plain views, owning nothing.
#pragma once

#include <cstdint>

#include "framework/twin.h"

namespace qrorb::twin {

struct Active {
  const double* v = nullptr;
  const double* d = nullptr;
  std::int64_t ld = 0;
};

struct ActiveOut {
  double* v = nullptr;
  double* d = nullptr;
  std::int64_t ld = 0;

  operator Active() const { return {v, d, ld}; }
};

// Element j (1-based) of an active array, and the array from element j on.
inline ad::Fwd in(const Active& a, std::int64_t j = 1) { return in(a.v, a.d, a.ld, j); }
inline void out(const ad::Fwd& x, const ActiveOut& a, std::int64_t j = 1) { out(x, a.v, a.d, a.ld, j); }
inline Active from(const Active& a, std::int64_t j) { return {a.v + (j - 1), a.d + (j - 1) * a.ld, a.ld}; }
inline ActiveOut from(const ActiveOut& a, std::int64_t j) { return {a.v + (j - 1), a.d + (j - 1) * a.ld, a.ld}; }

}  // namespace qrorb::twin
