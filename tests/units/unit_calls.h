// Calls of the unit entry points as a host makes them, through the C interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qrorb/units.h"
#include "support/host_fixture.h"

namespace qrorb::test {

struct Found {
  std::int64_t unit;
  std::int64_t errors;
};

inline Found find_unit(std::string_view name, std::int64_t hint = 0) {
  const std::string field = padded(name, name.size());
  qr_int unit = hint;
  qr_int ierr = 0;
  KAV_EUCINDEX(field.data(), &unit, &ierr, static_cast<qr_len>(field.size()));
  return {unit, ierr};
}

// The unit number of a name that must resolve.
inline std::int64_t unit_of(std::string_view name) {
  const Found f = find_unit(name);
  EXPECT_EQ(f.errors, 0) << name;
  return f.unit;
}

inline std::string display_name(std::int64_t unit) {
  std::string name(16, ' ');
  qr_int ierr = 0;
  const qr_int n = unit;
  KAV_EUCUNIT(&n, name.data(), &ierr, 16);
  return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

struct Converted {
  double value;
  std::int64_t errors;
};

inline Converted eucx(std::int64_t from, std::int64_t to, double in, double out_before = -777.0) {
  double out = out_before;
  qr_int ierr = 0;
  KAV_EUCX(&from, &to, &in, &out, &ierr);
  return {out, ierr};
}

inline Converted eucx(std::string_view from, std::string_view to, double in) {
  return eucx(unit_of(from), unit_of(to), in);
}

}  // namespace qrorb::test
