// Unit numbers by name for the compressors.
#include "models/compressors/unit_numbers.h"

#include "qrorb/units.h"

namespace qrorb::compressors {

// Both look-ups count errors in a local that is dropped, so the result stays 0 unless the look-up
// writes `unit`. The text in `shown` is discarded.
std::int64_t unit_number(std::string_view name, UnitOf how) {
  qr_int unit = 0, err = 0;
  const auto len = static_cast<qr_len>(name.size());
  if (how == UnitOf::internal_of_class) {
    char shown[16];
    KAV_EUCDEF(name.data(), shown, &unit, &err, len, sizeof shown);
  } else {
    KAV_EUCINDEX(name.data(), &unit, &err, len);
  }
  return unit;
}

}  // namespace qrorb::compressors
