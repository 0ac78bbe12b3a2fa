// Report lines of the stream models.
#include "models/common/report_line.h"

#include <algorithm>
#include <cstring>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

namespace qrorb::streams {

// Later calls overwrite earlier ones, blanks included, so overlapping fields must be set in the
// order they should win. "Flow" at column 79 fills columns 79 and 80 and loses "ow".
ReportLine& ReportLine::text(int column, std::string_view s) {
  // With column 0 the unsigned offset would wrap, and the second character would land in column 1.
  if (column < 1) return *this;
  const std::size_t at = static_cast<std::size_t>(column - 1);
  for (std::size_t i = 0; i < s.size() && at + i < kWidth; ++i) buf_[at + i] = s[i];
  return *this;
}

// At column 31 this covers columns 31 to 43, and the leading blank erases the end of a label that
// runs into column 31.
ReportLine& ReportLine::value(int column, double v) { return text(column, " " + fmt::general(v, 12, 5)); }

ReportLine& ReportLine::field(int column, double v, int scale) { return text(column, fmt::general(v, 12, 5, scale)); }

ReportLine& ReportLine::fixed(int column, double v, int width, int decimals) {
  return text(column, fmt::fixed(v, width, decimals));
}

ReportLine& ReportLine::integer(int column, std::int64_t v, int width) {
  return text(column, fmt::int_field(v, width));
}

std::string ReportLine::str() const {
  const auto last = buf_.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : buf_.substr(0, last + 1);
}

void ReportLine::write() {
  box::line(unit_, str());
  // Refilled to full width because text() indexes up to kWidth without looking at the buffer's
  // length; the same object can then build the next line.
  buf_.assign(kWidth, ' ');
}

std::string trimmed(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string cut(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

// The error count is dropped here, so a caller sees a failed look-up only as an empty name.
StreamUnitNames stream_unit_names() {
  qr_int unread = 0;
  return counted_stream_unit_names(unread);
}

StreamUnitNames counted_stream_unit_names(qr_int& ierr) {
  StreamUnitNames u;
  const char* names[5] = {"LBMOL/H", "F", "PSIA", "M BTU/LBMOL", "FT3/LBMOL"};
  std::string* shown[5] = {&u.mole, &u.temp, &u.pres, &u.enth, &u.mvol};
  for (int i = 0; i < 5; ++i) {
    char name[16];
    // The field has no terminator and is read at its full 16 characters, so it must start blank
    // for trimmed() to find the end of a shorter name.
    std::memset(name, ' ', sizeof name);
    qr_int code = 0;
    KAV_EUCDEF(names[i], name, &code, &ierr, static_cast<qr_len>(std::strlen(names[i])), sizeof name);
    *shown[i] = trimmed(std::string_view(name, sizeof name));
  }
  return u;
}

std::string unit_name(qr_int unit, qr_int& ierr) {
  char name[16];
  std::memset(name, ' ', sizeof name);
  KAV_EUCUNIT(&unit, name, &ierr, sizeof name);
  return trimmed(std::string_view(name, sizeof name));
}

void blank_lines(qr_int unit, int n) {
  for (int i = 0; i < n; ++i) box::line(unit, "");
}

void report_heading(qr_int unit, std::string_view kind, std::string_view model, std::string_view descr,
                    BlankDescription blank, std::string_view label) {
  KAV_PAGE(&unit);
  box::line(unit, "");
  // Trailing NULs end a text as blanks do, as the host's length routines count it.
  box::line(unit, " " + std::string(kind) + ": " + std::string(text::rtrim(model)));
  const std::string d(text::rtrim(descr));
  // With an empty description and the default label the line is 14 characters long, or 15 under
  // kOneBlank.
  box::line(unit, " " + std::string(label) + (d.empty() && blank == BlankDescription::kOneBlank ? " " : d));
}

}  // namespace qrorb::streams
