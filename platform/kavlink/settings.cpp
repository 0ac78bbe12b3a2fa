// Host settings by name: integers, reals and texts the host fills before it calls the library.
#include <map>
#include <string>

#include "qrorb/host.hpp"
#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"

namespace {

struct Settings {
  std::map<std::string, std::int64_t, std::less<>> ints;
  std::map<std::string, double, std::less<>> reals;
  std::map<std::string, std::string, std::less<>> texts;
};

Settings& settings() {
  static Settings s;
  return s;
}

// Setting names are matched without trailing (or leading) blanks: "OUT " finds "OUT".
std::string key(std::string_view name) { return std::string(qrorb::text::trim(name)); }

}  // namespace

namespace qrorb::host {

void set_int(std::string_view name, std::int64_t value) { settings().ints[key(name)] = value; }
void set_text(std::string_view name, std::string_view value) { settings().texts[key(name)] = std::string(value); }
void set_real(std::string_view name, double value) { settings().reals[key(name)] = value; }
void clear_settings() { settings() = Settings{}; }

}  // namespace qrorb::host

extern "C" {

QRORB_API qr_int KAV_INT(const char* name, qr_len name_len) {
  const auto it = settings().ints.find(key(qrorb::text::field(name, name_len)));
  return it == settings().ints.end() ? 0 : it->second;
}

QRORB_API double KAV_DBLE(const char* name, qr_len name_len) {
  const auto it = settings().reals.find(key(qrorb::text::field(name, name_len)));
  return it == settings().reals.end() ? 0.0 : it->second;
}

QRORB_API void KAV_CHAR(char* result, qr_len result_len, const char* name, qr_len name_len) {
  const auto it = settings().texts.find(key(qrorb::text::field(name, name_len)));
  qrorb::text::assign(result, result_len, it == settings().texts.end() ? std::string_view() : it->second);
}

}  // extern "C"
