#include "column/side_file.h"

#include "framework/box.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"

namespace qrorb::column {

bool safe_name(std::string_view name) {
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '/' || c == '\\' || c == '\'' || c == '"' || c == '!' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

Line& Line::put(std::size_t column, std::string_view text) {
  const std::size_t at = column - 1;
  if (s_.size() < at + text.size()) s_.resize(at + text.size(), ' ');
  s_.replace(at, text.size(), text);
  return *this;
}

std::string Line::str() const {
  std::size_t n = s_.size();
  while (n > 0 && s_[n - 1] == ' ') --n;
  return s_.substr(0, n);
}

void side_file_box(std::int64_t unit, std::string_view model, std::string_view action, std::string_view name,
                   std::string_view what, const std::vector<std::string>& why) {
  std::vector<std::string> text = {"  During building of model " + box::quoted(model),
                                   "  " + std::string(action) + " " + box::quoted(name) + " " + std::string(what)};
  text.insert(text.end(), why.begin(), why.end());
  box::framed(unit, box::kError, text);
}

void write_lines(std::int64_t unit, const std::vector<std::string>& lines) {
  for (const auto& l : lines) box::line(unit, l);
}

std::int64_t open_file(std::int64_t unit, std::string_view dir, std::string_view stem, std::string_view ext,
                       std::string_view options) {
  const std::string d = dir.empty() ? std::string(" ") : std::string(dir);
  const std::string s = stem.empty() ? std::string(" ") : std::string(stem);
  qr_int status = -1;
  KAV_OPEN(&unit, d.data(), s.data(), ext.data(), options.data(), &status, static_cast<qr_len>(d.size()),
           static_cast<qr_len>(s.size()), static_cast<qr_len>(ext.size()), static_cast<qr_len>(options.size()));
  return status;
}

std::int64_t close_file(std::int64_t unit) {
  qr_int status = -1;
  KAV_CLOSE(&unit, "STATUS=KEEP", &status, 11);
  return status;
}

bool file_exists(std::string_view dir, std::string_view stem, std::string_view ext) {
  const std::string d = dir.empty() ? std::string(" ") : std::string(dir);
  const std::string s = stem.empty() ? std::string(" ") : std::string(stem);
  const qr_int unit = 0;
  char text[1] = {' '};
  qr_logical answer = 0;
  qr_int status = 0;
  KAV_INQUIRE(&unit, d.data(), s.data(), ext.data(), "EXIST", text, &answer, &status, static_cast<qr_len>(d.size()),
              static_cast<qr_len>(s.size()), static_cast<qr_len>(ext.size()), 5, 1);
  return (answer & 1) != 0;
}

}  // namespace qrorb::column
