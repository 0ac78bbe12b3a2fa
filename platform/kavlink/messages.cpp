#include "kavlink/messages.h"

#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/box_text.h"

namespace qrorb::kavlink {

std::int64_t channel_unit(std::string_view name) {
  const qr_int unit = KAV_INT(name.data(), static_cast<qr_len>(name.size()));
  return unit != 0 ? unit : 6;
}

void error_box(const std::vector<std::string>& text) {
  const std::int64_t unit = channel_unit("ERR");
  for (const auto& l : qrorb::boxtext::framed(qrorb::boxtext::kError, text))
    qrorb_rt_write_line(unit, l.data(), static_cast<qr_len>(l.size()));
}

}  // namespace qrorb::kavlink
