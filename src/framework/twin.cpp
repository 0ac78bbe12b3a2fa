#include "framework/twin.h"

#include <string_view>

#include "qrorb/runtime.h"

namespace qrorb::twin {

void check_directions(std::int64_t g_p) {
  if (g_p <= kMaxGroup) return;
  // A list-directed line: one leading blank, on the standard output unit.
  constexpr std::string_view kLine = " Parameter g_p_ is greater than g_pmax_";
  qrorb_rt_write_line(6, kLine.data(), static_cast<qr_len>(kLine.size()));
  qrorb_rt_stop("", 0);
}

}  // namespace qrorb::twin
