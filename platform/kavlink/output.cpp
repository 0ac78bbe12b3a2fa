// Output channels, pages and the non-interactive answers to questions.
#include <optional>
#include <string>

#include "kavlink/messages.h"
#include "qrorb/host.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"

namespace {

std::optional<std::string>& host_answer() {
  static std::optional<std::string> answer;
  return answer;
}

}  // namespace

namespace qrorb::host {

void set_answer(std::string_view answer) { host_answer() = std::string(answer); }
void clear_answer() { host_answer().reset(); }

}  // namespace qrorb::host

extern "C" {

QRORB_API void KAV_PAGE(const qr_int* unit) { qrorb_rt_write_line(*unit, "\f", 1); }

QRORB_API void KAV_WRITE(const char* channels, const char* lines, const qr_int* count, qr_len channels_len,
                         qr_len lines_len) {
  if (*count <= 0 || lines_len <= 0) return;
  // Lines up to the last one that carries text; an empty line before it is written as empty.
  std::int64_t last = 0;
  for (std::int64_t i = 1; i <= *count; ++i)
    if (!qrorb::text::rtrim(qrorb::text::field(lines + (i - 1) * lines_len, lines_len)).empty()) last = i;

  const std::string list = qrorb::text::upper(qrorb::text::field(channels, channels_len));
  std::size_t start = 0;
  while (start <= list.size()) {
    auto comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string_view name = qrorb::text::trim(std::string_view(list).substr(start, comma - start));
    if (!name.empty()) {
      const std::int64_t unit = qrorb::kavlink::channel_unit(name);
      for (std::int64_t i = 1; i <= last; ++i) {
        const auto l = qrorb::text::rtrim(qrorb::text::field(lines + (i - 1) * lines_len, lines_len));
        qrorb_rt_write_line(unit, l.data(), static_cast<qr_len>(l.size()));
      }
    }
    start = comma + 1;
  }
}

QRORB_API void KAV_PAUSE(void) {}

QRORB_API void KAV_CHARANS(char* result, qr_len result_len, const char*, const char* default_answer, qr_len,
                           qr_len default_len) {
  if (host_answer())
    qrorb::text::assign(result, result_len, *host_answer());
  else
    qrorb::text::assign(result, result_len, std::string(qrorb::text::field(default_answer, default_len)));
}

}  // extern "C"
