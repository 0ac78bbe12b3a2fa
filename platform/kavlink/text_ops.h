// Text operations of the bridge on views of blank-padded fields; positions count from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qrorb::kavlink {

inline bool is_blank(char c) { return c == ' ' || c == '\0'; }

// The first n characters of a field (the whole field when n is absent or larger).
inline std::string_view limited(std::string_view s, const std::int64_t* limit) {
  if (limit == nullptr) return s;
  if (*limit <= 0) return {};
  return s.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(*limit, static_cast<std::int64_t>(s.size()))));
}

// Column of the first blank (want_blank) or non-blank character at or after start; 0 when none.
std::int64_t next_of(std::string_view s, std::int64_t start, bool want_blank);

// Column of the last non-blank character; 0 when all blank.
std::int64_t used_length(std::string_view s);

// The value of the first item of a text (items end at a blank or a comma).
std::optional<std::int64_t> to_int(std::string_view s);
std::optional<double> to_real(std::string_view s);

}  // namespace qrorb::kavlink
