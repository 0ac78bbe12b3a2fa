// The measurement model's configuration reader: its arguments gathered once, and the steps after
// reading (cross-checks, unit resolution, default texts) that meas_cfg_checks.cpp holds.
#pragma once

#include <string>
#include <string_view>

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::measurement {

// One text table of the reader: entries of `len` characters, element i from 1.
struct TextTable {
  char* data;
  qr_len len;
  std::string_view at(qr_int i) const { return {data + (i - 1) * len, static_cast<std::size_t>(len)}; }
  void set(qr_int i, std::string_view text) const;
  // Blank when its first character is a blank or below.
  bool blank(qr_int i) const { return static_cast<unsigned char>(data[(i - 1) * len]) <= ' '; }
};

struct MeasConfig {
  qr_int pool = 0, capacity = 0;  // P and C = P - U at entry
  qr_int nm = 1, ns = 1;
  TextTable punit, munit, descriptions, tagnames;
  qr_int *pidx, *midx, *we;
  double *a, *b;
  bool suppress = false;
  // The largest index of each kind among the statements stored (each starts at 1).
  qr_int max_punit = 1, max_munit = 1, max_descr = 1, max_descr_source = 1, max_tag = 1, max_tag_source = 1,
         max_a = 1, max_b = 1, max_we = 1;
};

// The cross-checks of the indexes stored against NM and NS (boxes counted on the reader).
void cross_checks(streams::ConfigReader& r, const MeasConfig& c);
// Unit names resolved into unit numbers, with the INFORMATION boxes unless suppressed.
void resolve_units(streams::ConfigReader& r, const MeasConfig& c, qr_int msgunit);
// Blank descriptions and tag names filled from the others.
void default_texts(const MeasConfig& c);

}  // namespace qrorb::measurement
