// The boxed-message frame shared by the library and the host stand-in: 52-wide banners and
// the common layout (an empty line, the banner, an empty line, the text lines, an empty line,
// the closing line), every line from column 6.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qrorb::boxtext {

inline constexpr std::string_view kError = "+---------------------- ERROR ---------------------+";
inline constexpr std::string_view kInformation = "+------------------ INFORMATION -------------------+";
inline constexpr std::string_view kWarning = "+-------------------- WARNING ---------------------+";
inline constexpr std::string_view kClose = "+--------------------------------------------------+";
inline constexpr std::string_view kIndent = "     ";

// The lines of a framed box, indented to column 6; an empty text line stays empty.
inline std::vector<std::string> framed(std::string_view banner, const std::vector<std::string>& text) {
  std::vector<std::string> out;
  out.reserve(text.size() + 5);
  auto add = [&out](std::string_view l) {
    out.push_back(l.empty() ? std::string() : std::string(kIndent) + std::string(l));
  };
  add("");
  add(banner);
  add("");
  for (const auto& l : text) add(l);
  add("");
  add(kClose);
  return out;
}

// An integer right-aligned in a field of the given width; asterisks when it does not fit.
inline std::string right_int(std::int64_t value, int width) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(value));
  if (n > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace qrorb::boxtext
