#include "framework/twin.h"

#include <string_view>

#include "qrorb/runtime.h"

namespace qrorb::twin {

namespace {

bool guard_with(std::int64_t g_p, std::string_view line) {
  if (g_p <= kMaxGroup) return true;
  // A list-directed line: one leading blank, on the standard output unit.
  qrorb_rt_write_line(6, line.data(), static_cast<qr_len>(line.size()));
  qrorb_rt_stop("", 0);
  return false;
}

}  // namespace

bool check_directions(std::int64_t g_p) { return guard_with(g_p, " Parameter g_p_ is greater than g_pmax_"); }

bool check_directions_upper(std::int64_t g_p) { return guard_with(g_p, " PARAMETER G_P_ IS GREATER THAN G_PMAX_"); }

}  // namespace qrorb::twin
