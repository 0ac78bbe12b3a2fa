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
  if (s.empty()) s.assign(1, ' ');
  return s;
}

std::string quoted(std::string_view name) {
  std::string q(1, '"');
  q.append(shown(name));
  q.push_back('"');
  return q;
}

void model_error(std::int64_t unit, std::string_view model, const std::vector<std::string>& body) {
  std::vector<std::string> lines = {"", std::string(kError), " Error in model " + quoted(model) + ".", ""};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.emplace_back();
  lines.emplace_back(kClose);
  indented(unit, lines);
}

}  // namespace qrorb::box
