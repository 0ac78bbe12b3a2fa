// The direction guard of the curve-fit derivative twins: a twin carries at most
// ad::kMaxDirections directions; more write the standard line and stop the run.
#pragma once

#include <cstdint>

#include "framework/fwd.h"
#include "qrorb/runtime.h"

namespace qrorb::curvefit {

// True when g_p directions can be carried. Otherwise writes the list-directed line on standard
// output, stops the run with an empty stop code and (when the host's stop handler returns)
// gives false so the twin returns without computing.
inline bool twin_directions_ok(std::int64_t g_p) {
  if (g_p <= ad::kMaxDirections) return true;
  static constexpr char kLine[] = " Parameter g_p_ is greater than g_pmax_";
  qrorb_rt_write_line(6, kLine, static_cast<qr_len>(sizeof kLine - 1));
  qrorb_rt_stop("", 0);
  return false;
}

// The active width for g_p directions (none when g_p is not positive).
inline int twin_width(std::int64_t g_p) { return g_p > 0 ? static_cast<int>(g_p) : 0; }

}  // namespace qrorb::curvefit
