// Report pieces the equation blocks share: the page heading with the instance's name and
// description, real fields in the general form, and text cut to its length.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/common/report_line.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/text_field.h"

namespace qrorb::blocks {

using streams::ReportLine;

// Text without trailing blanks, at least one character (a blank text shows one blank).
inline std::string shown(const char* text, std::int64_t len) {
  if (text == nullptr || len < 1) return " ";
  return box::shown(std::string_view(text, static_cast<std::size_t>(len)));
}

// The 12-character general field with 5 significant digits.
inline std::string g12(double v) { return fmt::general(v, 12, 5); }

// The same with a scale factor of 1: a value in the exponent form shows one digit before the
// point (and so six significant digits); the fixed form is unchanged.
inline std::string g12_scaled(double v) {
  const std::string s = g12(v);
  if (!std::isfinite(v) || s.ends_with("    ")) return s;
  return fmt::exponent(v, 12, 5, 1);
}

// Values of small magnitude shown as 0.
inline double shown_value(double v, double floor) { return std::fabs(v) < floor ? 0.0 : v; }

// The report heading of a block (streams::report_heading), its description at least one character.
inline void heading(std::int64_t unit, std::string_view kind, const char* model, std::int64_t model_len,
                    const char* descr, std::int64_t descr_len, std::string_view label = "Description: ") {
  streams::report_heading(unit, kind, text::field(model, model_len), text::field(descr, descr_len),
                          streams::BlankDescription::kOneBlank, label);
}

inline void empty_lines(std::int64_t unit, int n) {
  for (int i = 0; i < n; ++i) box::line(unit, "");
}

}  // namespace qrorb::blocks
