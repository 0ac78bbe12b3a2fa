// Report pieces the equation blocks share: the page heading with the instance's name and
// description, real fields in the general form, and text cut to its length.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/streams/report_line.h"
#include "qrorb/kavlink.h"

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

// A new page, an empty line, then "<kind>MODEL" and "<descr_label>DESCR" from column 2 (the name
// and the description without trailing blanks, at least one character each).
inline void heading(std::int64_t unit, std::string_view kind, const char* model, std::int64_t model_len,
                    std::string_view descr_label, const char* descr, std::int64_t descr_len) {
  KAV_PAGE(&unit);
  box::line(unit, "");
  box::line(unit, " " + std::string(kind) + shown(model, model_len));
  box::line(unit, " " + std::string(descr_label) + shown(descr, descr_len));
}

inline void empty_lines(std::int64_t unit, int n) {
  for (int i = 0; i < n; ++i) box::line(unit, "");
}

}  // namespace qrorb::blocks
