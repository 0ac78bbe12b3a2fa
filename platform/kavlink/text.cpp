// Text operations of the bridge: lengths, trimming, case, numbers, searches.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "kavlink/text_ops.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"

namespace qrorb::kavlink {

std::int64_t next_of(std::string_view s, std::int64_t start, bool want_blank) {
  for (std::int64_t i = std::max<std::int64_t>(start, 1); i <= static_cast<std::int64_t>(s.size()); ++i)
    if (is_blank(s[static_cast<std::size_t>(i - 1)]) == want_blank) return i;
  return 0;
}

std::int64_t used_length(std::string_view s) { return static_cast<std::int64_t>(qrorb::text::rtrim(s).size()); }

namespace {

std::string_view first_item(std::string_view s) {
  s = qrorb::text::ltrim(s);
  const auto end = s.find_first_of(std::string_view(" ,\0", 3));
  return end == std::string_view::npos ? s : s.substr(0, end);
}

}  // namespace

std::optional<std::int64_t> to_int(std::string_view s) {
  s = first_item(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  std::int64_t v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> to_real(std::string_view s) {
  s = first_item(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || c == 'd' || c == 'D'))
      return std::nullopt;
  std::string t(s);
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'E';
  double v = 0.0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace qrorb::kavlink

using qrorb::kavlink::limited;
using qrorb::text::field;

namespace {

void case_copy(char* result, qr_len result_len, const char* text, qr_len text_len, bool up) {
  std::string s(field(text, text_len));
  for (char& c : s) {
    if (up && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!up && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  qrorb::text::assign(result, result_len, s);
}

qr_logical char_is(const char* text, const qr_int* position, qr_len text_len, bool digit) {
  const auto s = field(text, text_len);
  const std::int64_t p = position != nullptr ? *position : 1;
  if (p < 1 || p > static_cast<std::int64_t>(s.size())) return qrorb::text::kFalse;
  const char c = s[static_cast<std::size_t>(p - 1)];
  const bool yes = digit ? (c >= '0' && c <= '9') : ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  return qrorb::text::logical(yes);
}

}  // namespace

extern "C" {

QRORB_API qr_int KAV_STRLEN(const char* text, qr_len text_len) {
  return qrorb::kavlink::used_length(field(text, text_len));
}

QRORB_API qr_int KAV_STRLENB(const char* text, const qr_int* limit, qr_len text_len) {
  return qrorb::kavlink::used_length(limited(field(text, text_len), limit));
}

QRORB_API void KAV_LTRIM(char* result, qr_len result_len, const char* text, qr_len text_len) {
  const std::string s(qrorb::text::ltrim(field(text, text_len)));
  qrorb::text::assign(result, result_len, s);
}

QRORB_API void KAV_UPPER(char* result, qr_len result_len, const char* text, qr_len text_len) {
  case_copy(result, result_len, text, text_len, true);
}

QRORB_API void KAV_LOWER(char* result, qr_len result_len, const char* text, qr_len text_len) {
  case_copy(result, result_len, text, text_len, false);
}

QRORB_API qr_int KAV_ATOI(const char* text, qr_len text_len) {
  return qrorb::kavlink::to_int(field(text, text_len)).value_or(0);
}

QRORB_API double KAV_ATOD(const char* text, qr_len text_len) {
  return qrorb::kavlink::to_real(field(text, text_len)).value_or(0.0);
}

QRORB_API qr_logical KAV_ISDIGIT(const char* text, const qr_int* position, qr_len text_len) {
  return char_is(text, position, text_len, true);
}

QRORB_API qr_logical KAV_ISLETTER(const char* text, const qr_int* position, qr_len text_len) {
  return char_is(text, position, text_len, false);
}

QRORB_API qr_int KAV_QINDEX(const char* text, const char* pattern, const qr_int* limit, const qr_int* start,
                            qr_len text_len, qr_len pattern_len) {
  const auto s = limited(field(text, text_len), limit);
  const auto p = field(pattern, pattern_len);
  const std::int64_t from = start != nullptr ? std::max<qr_int>(*start, 1) : 1;
  if (p.empty() || from > static_cast<std::int64_t>(s.size())) return 0;
  const auto at = s.find(p, static_cast<std::size_t>(from - 1));
  return at == std::string_view::npos ? 0 : static_cast<qr_int>(at) + 1;
}

QRORB_API qr_int KAV_NEXTB(const char* text, const qr_int* start, const qr_int* limit, qr_len text_len) {
  return qrorb::kavlink::next_of(limited(field(text, text_len), limit), start != nullptr ? *start : 1, true);
}

QRORB_API qr_int KAV_NEXTC(const char* text, const qr_int* start, const qr_int* limit, qr_len text_len) {
  return qrorb::kavlink::next_of(limited(field(text, text_len), limit), start != nullptr ? *start : 1, false);
}

}  // extern "C"
