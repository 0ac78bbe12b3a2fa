// How the reports of the equation blocks decide to write nothing. The families differ on purpose:
// some test the first four characters of the report format, others the whole format without its
// trailing blanks.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::blocks {

// The first four characters are "NONE".
inline bool starts_none(const char* fmt, std::int64_t len) {
  return fmt != nullptr && len >= 4 && std::string_view(fmt, 4) == "NONE";
}

// The format without trailing blanks is exactly "NONE".
inline bool is_none(const char* fmt, std::int64_t len) {
  if (fmt == nullptr || len < 4) return false;
  std::string_view s(fmt, static_cast<std::size_t>(len));
  const auto last = s.find_last_not_of(' ');
  return last != std::string_view::npos && s.substr(0, last + 1) == "NONE";
}

}  // namespace qrorb::blocks
