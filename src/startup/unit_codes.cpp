#include "startup/unit_codes.h"

#include <string>

#include "qrorb/units.h"

namespace qrorb::startup {

std::int64_t unit_number(std::string_view name, std::int64_t& ierr) {
  const std::string field(name);
  qr_int unit = 0;
  KAV_EUCINDEX(field.data(), &unit, &ierr, static_cast<qr_len>(field.size()));
  return unit;
}

std::int64_t default_unit_number(std::string_view name, std::int64_t& ierr) {
  const std::string field(name);
  char shown[16];
  qr_int unit = 0;
  KAV_EUCDEF(field.data(), shown, &unit, &ierr, static_cast<qr_len>(field.size()), sizeof shown);
  return unit;
}

double converted(std::int64_t from, std::int64_t to, double value, std::int64_t& ierr) {
  double out = value;
  KAV_EUCX(&from, &to, &value, &out, &ierr);
  return out;
}

}  // namespace qrorb::startup
