// What a model's report takes from here: the 80-column report line filled by column, with the
// 12-column general field for values (5 significant digits) and fixed-point fields for
// fractions, and the common heading. Every family that writes a report uses it.
//
//   streams::ReportLine l(unit);
//   l.text(2, "Flow").text(17, unit_name).value(31, flow).write();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qrorb/export.h"

namespace qrorb::streams {

class ReportLine {
 public:
  static constexpr std::size_t kWidth = 80;
  explicit ReportLine(qr_int unit) : unit_(unit), buf_(kWidth, ' ') {}

  // Text starting at a column (1-based), cut at column 80.
  ReportLine& text(int column, std::string_view s);
  // A blank, then a real of 12 characters in general form with 5 significant digits: the blank
  // at `column`, the number in the 12 columns after it.
  ReportLine& value(int column, double v);
  // A real in the 12-column general form with 5 significant digits from `column` (no blank
  // before it), with a scale factor for its exponent form (1: 1.23456E+05).
  ReportLine& field(int column, double v, int scale);
  // A real in fixed point, `width` characters with `decimals` decimals, starting at a column.
  ReportLine& fixed(int column, double v, int width, int decimals);
  // An integer right-aligned in `width` characters starting at a column.
  ReportLine& integer(int column, std::int64_t v, int width);
  // Writes the line without its trailing blanks and clears it.
  void write();
  std::string str() const;

 private:
  qr_int unit_;
  std::string buf_;
};

// Text without its trailing blanks.
std::string trimmed(std::string_view s);
// Text cut to at most n characters.
std::string cut(const std::string& s, std::size_t n);

// The names the reports label their values with: those of the internal molar-flow, temperature,
// pressure, molar-enthalpy and molar-volume units ("LBMOL/H", "F", "PSIA", "M BTU/LBMOL",
// "FT3/LBMOL"), trimmed. The callers keep them from their first call.
struct StreamUnitNames {
  std::string mole, temp, pres, enth, mvol;
};
StreamUnitNames stream_unit_names();
// The same, each look-up that fails counting one error in ierr (its name then blank).
StreamUnitNames counted_stream_unit_names(qr_int& ierr);

// The name of a unit, trimmed; an unknown unit counts an error and has no name.
std::string unit_name(qr_int unit, qr_int& ierr);

// Writes n empty lines.
void blank_lines(qr_int unit, int n);

// The heading every model's report begins with: a new page, a blank line, then "<kind>: MODEL" and
// "<label>DESCR" from column 2, both without trailing blanks or NULs. kOneBlank shows a blank description
// as one blank (the reports that print at least one character of it).
enum class BlankDescription { kNothing, kOneBlank };
void report_heading(qr_int unit, std::string_view kind, std::string_view model, std::string_view descr,
                    BlankDescription blank = BlankDescription::kNothing, std::string_view label = "Description: ");

}  // namespace qrorb::streams
