// Blank-padded, fixed-length text fields as they cross the binary interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qrorb::text {

inline constexpr std::int64_t kTrue = -1;
inline constexpr std::int64_t kFalse = 0;
inline bool is_true(std::int64_t logical) { return (logical & 1) != 0; }
inline std::int64_t logical(bool b) { return b ? kTrue : kFalse; }

// The field as a view over its full declared length (a negative length is treated as empty).
inline std::string_view field(const char* p, std::int64_t len) {
  if (p == nullptr || len <= 0) return {};
  return {p, static_cast<std::size_t>(len)};
}

// The text without trailing blanks.
inline std::string_view rtrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return s.substr(0, n);
}

inline std::string_view ltrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

inline std::string_view trim(std::string_view s) { return ltrim(rtrim(s)); }

// Copies text into a blank-padded field, cut at the field length.
inline void assign(char* dst, std::int64_t len, std::string_view src) {
  if (dst == nullptr || len <= 0) return;
  const auto n = static_cast<std::size_t>(len);
  const std::size_t k = std::min(n, src.size());
  if (k > 0) std::memmove(dst, src.data(), k);
  std::memset(dst + k, ' ', n - k);
}

inline std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// Blank-padded comparison, as fixed-length text compares: trailing blanks never matter.
inline bool equal_padded(std::string_view a, std::string_view b) { return rtrim(a) == rtrim(b); }

// Blank-padded ordering of two texts as unsigned bytes: below 0, 0 or above 0.
inline int compare_padded(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
    const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

// The ordering of names in sorted lists: each field taken to its used length (trailing blanks
// and NULs dropped), then compared blank-padded. The sort and the search of a list share it, so
// a list in this order is one the search can find every name in.
inline int compare_used(std::string_view a, std::string_view b) { return compare_padded(rtrim(a), rtrim(b)); }

}  // namespace qrorb::text
