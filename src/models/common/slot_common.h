// What the analyzer's slot sub-models (Reid vapour pressure, flash point, distillation assay)
// share: a private copy of the thermodynamic options with words changed for one call, the boxes
// they write, their one-line report result, and a property call whose inputs are either
// positions of X or values the caller holds apart (the sample composition, the test's constants).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/export.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::slots {

using Int = std::int64_t;

// A copy of THERMO_OPT with some words changed: the caller's record is never written, so every
// return leaves it as it came.
class OptionCopy {
 public:
  explicit OptionCopy(const Int* opt) { std::copy_n(opt, KAV_THERMO_OPT_WORDS, w_.begin()); }
  OptionCopy& set(int word, Int value) {
    w_[static_cast<std::size_t>(word - 1)] = value;
    return *this;
  }
  Int get(int word) const { return w_[static_cast<std::size_t>(word - 1)]; }
  const Int* data() const { return w_.data(); }

 private:
  std::array<Int, KAV_THERMO_OPT_WORDS> w_{};
};

// "Error from KAV_THERMO in model NAME." box; counts one error.
void thermo_failure(Int lun, std::string_view model, Int& ierr);
// "In Analyzer model NAME." / "Getting default units for initialization " box; counts one error.
void units_failure(Int lun, std::string_view model, Int& ierr);

// The report format's first four characters are "NONE".
bool report_suppressed(const char* rptfmt, qr_len len);
// An empty line, then the label from column 2, the 16-character unit name from column 23 and
// the value in 1P,E12.5 form from column 31 (over the unit name from its ninth character).
void result_line(Int lun, std::string_view label, std::string_view unit_name, double value);

// An input of a property call: a position of X (pos > 0) or values held apart, with their
// derivative array and its leading dimension for the twin (none: a constant).
struct PropIn {
  Int pos = 0;
  const double* v = nullptr;
  const double* d = nullptr;
  Int ld = 0;
};
inline PropIn in_x(Int pos) { return {pos, nullptr, nullptr, 0}; }
inline PropIn held(const double* v, const double* d = nullptr, Int ld = 0) { return {0, v, d, ld}; }

// KAV_THERMO (the base routine for Plain, its twin for Twin) with those inputs, into the work
// space's liquid and vapour records, fugacity coefficients and K-values; errors into ierr.
void property_call(const io::Plain& io, const Int* opt, Int phase, Int n, const Int* ids, PropIn x, PropIn y,
                   PropIn t, PropIn p, const io::Work<io::Plain>& w, Int& ierr);
void property_call(const io::Twin& io, const Int* opt, Int phase, Int n, const Int* ids, PropIn x, PropIn y, PropIn t,
                   PropIn p, const io::Work<io::Twin>& w, Int& ierr);

// Appends one pattern entry (row, col).
void entry(Int row, Int col, Int& nnz, Int* irow, Int* icol);

}  // namespace qrorb::slots
