// Unit look-up: a binary search inside the range of the key's first letter, after a check of
// the caller's hint, so that a name resolved before costs one comparison.
#include "units/lookup.h"

#include <algorithm>
#include <array>

#include "qrorb_common/text_field.h"
#include "units/registry.h"

namespace qrorb::units {
namespace {

// Letter-index entries are 1-based; values read from the exported record are kept in range.
std::int64_t letter_entry(int k) { return std::clamp<std::int64_t>(KAV_EUCDATA.letter_index[k - 1], 1, kUnitCount); }

}  // namespace

bool find_unit(std::string_view name, std::int64_t& unit, std::int64_t& ierr) {
  ensure_built();
  // The key: leading blanks dropped, cut or blank-padded to 16 characters, upper case.
  const std::string_view trimmed = text::ltrim(name).substr(0, kNameLength);
  std::array<char, kNameLength> key;
  key.fill(' ');
  std::transform(trimmed.begin(), trimmed.end(), key.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  const std::string_view wanted = text::rtrim(std::string_view(key.data(), key.size()));
  if (wanted.empty()) {
    unit = 0;
    ++ierr;
    return false;
  }
  if (valid_unit(unit) && significant_key(unit) == wanted) return true;

  const auto first = static_cast<unsigned char>(wanted[0]);
  const int k = first < 'A' ? 1 : first > 'Z' ? 26 : first - 'A' + 1;
  std::int64_t low = letter_entry(k);
  std::int64_t high = letter_entry(k + 1);
  while (low <= high) {
    const std::int64_t middle = low + (high - low) / 2;
    unit = middle;
    const int c = compare_padded(wanted, significant_key(middle));
    if (c < 0)
      high = middle - 1;
    else if (c > 0)
      low = middle + 1;
    else
      return true;
  }
  unit = 0;
  ++ierr;
  return false;
}

std::int64_t unit_class(std::int64_t unit, std::int64_t& ierr) {
  ensure_built();
  if (!valid_unit(unit)) {
    ++ierr;
    return 0;
  }
  return class_of(unit);
}

}  // namespace qrorb::units

using namespace qrorb::units;
namespace text = qrorb::text;

extern "C" {

QRORB_API void KAV_EUCINDEX(const char* name, qr_int* unit, qr_int* ierr, qr_len name_len) {
  find_unit(text::field(name, name_len), *unit, *ierr);
}

QRORB_API void KAV_EUCCLASS(const qr_int* unit, qr_int* unit_class_out, qr_int* ierr) {
  *unit_class_out = unit_class(*unit, *ierr);
}

QRORB_API void KAV_EUCUNIT(const qr_int* unit, char* name, qr_int* ierr, qr_len name_len) {
  ensure_built();
  if (!valid_unit(*unit)) {
    ++*ierr;
    return;
  }
  text::assign(name, name_len, display_of(*unit));
}

QRORB_API void KAV_EUCDEF(const char* name, char* default_name, qr_int* default_unit_out, qr_int* ierr,
                          qr_len name_len, qr_len default_name_len) {
  // The unit found last serves as the hint of the next call.
  static std::int64_t hint = 0;
  std::int64_t private_errors = 0;
  const bool found = find_unit(text::field(name, name_len), hint, private_errors);
  const std::int64_t c = found ? class_of(hint) : 0;
  if (!valid_class(c)) {
    *default_unit_out = 0;
    text::assign(default_name, default_name_len, "");
    ++*ierr;
    return;
  }
  *default_unit_out = default_unit(c);
  text::assign(default_name, default_name_len, valid_unit(*default_unit_out) ? display_of(*default_unit_out) : "");
}

}  // extern "C"
