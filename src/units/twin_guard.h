// The direction limit of derivative twins: more than 100 directions stops the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/fwd.h"
#include "qrorb/runtime.h"

namespace qrorb::units {

// True when the twin may run with g_p directions; otherwise writes the guard line on the
// standard output and stops the run (false is returned only if the host's stop handler returns).
inline bool directions_fit(std::int64_t g_p) {
  if (g_p <= ad::kMaxDirections) return true;
  constexpr std::string_view kMessage = " Parameter g_p_ is greater than g_pmax_";
  qrorb_rt_write_line(6, kMessage.data(), static_cast<qr_len>(kMessage.size()));
  qrorb_rt_stop("", 0);
  return false;
}

// The active width of a twin call (a count below zero is no direction at all).
inline int twin_width(std::int64_t g_p) { return g_p < 0 ? 0 : static_cast<int>(g_p); }

}  // namespace qrorb::units
