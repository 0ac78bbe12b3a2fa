#include "framework/box.h"

#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"

namespace qrorb::box {

void line(std::int64_t unit, std::string_view text) {
  qrorb_rt_write_line(unit, text.data(), static_cast<qr_len>(text.size()));
}

void indented(std::int64_t unit, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    if (l.empty())
      line(unit, "");
    else
      line(unit, std::string(kIndent) + l);
  }
}

void framed(std::int64_t unit, std::string_view banner, const std::vector<std::string>& text) {
  for (const auto& l : qrorb::boxtext::framed(banner, text)) line(unit, l);
}

std::string shown(std::string_view name) {
  std::string s(qrorb::text::rtrim(name));
  if (s.empty()) s = " ";
  return s;
}

std::string quoted(std::string_view name) { return "\"" + shown(name) + "\""; }

}  // namespace qrorb::box
