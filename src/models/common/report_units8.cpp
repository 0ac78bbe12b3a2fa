/*
 * Prepares report texts as fixed-width or trimmed strings and writes underlined headings. Unit
 * names are looked up into a blank 8-character field, and a failed look-up raises the caller's
 * running error count by one, whatever value the call returned. Headings go through
 * streams::ReportLine, so they are cut at column 80.
 */
#include "models/common/report_units8.h"

#include <algorithm>

#include "models/common/report_line.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"

namespace qrorb::hydraulics {

std::string internal_unit8(std::string_view name, std::int64_t& ierr) {
  std::string shown(8, ' ');
  std::int64_t code = 0, err = 0;
  KAV_EUCDEF(name.data(), shown.data(), &code, &err, static_cast<qr_len>(name.size()), 8);
  if (err != 0) {
    ierr += 1;
    shown.assign(8, ' ');
  }
  return shown;
}

std::string unit8(std::int64_t unit, std::int64_t& ierr) {
  std::string shown(8, ' ');
  std::int64_t err = 0;
  KAV_EUCUNIT(&unit, shown.data(), &err, 8);
  if (err != 0) ierr += 1;
  return shown;
}

std::string description(const char* descr, std::int64_t len) {
  // The upper bound is raised to 1 because std::clamp needs a low bound no higher than the high
  // one. With len 40 and a measured length of 0, n is 1.
  const qr_int n = std::clamp<qr_int>(KAV_STRLENB(descr, nullptr, len), 1, std::max<qr_int>(len, 1));
  return len > 0 ? std::string(descr, static_cast<std::size_t>(n)) : std::string(" ");
}

std::string model_shown(const char* model, std::int64_t len) {
  const qr_int n = KAV_STRLEN(model, len);
  return n > 0 ? std::string(model, static_cast<std::size_t>(n)) : std::string();
}

void heading(std::int64_t unit, std::string_view title) {
  if (title.empty()) return;
  streams::ReportLine l(unit);
  l.text(2, title).write();
  l.text(2, std::string(title.size(), '-')).write();
}

}  // namespace qrorb::hydraulics
