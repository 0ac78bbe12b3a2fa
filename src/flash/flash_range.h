// The distributing range of a flash block and the check that free water lies inside it.
#pragma once

#include <cstdint>

#include "qrorb/option_words.h"

namespace qrorb::flash {

using Int = std::int64_t;

// Components first..last take part in phase equilibrium; those before are light (kept in the
// vapour), those after heavy (kept in the liquid).
struct Range {
  Int first;
  Int last;
};

// The range the residuals and the Jacobian work with, written back to the caller's words:
// last clipped to nc, first raised to 1, and the whole list when the two cross.
inline Range adjust_range(Int nc, Int& first, Int& last) {
  if (last > nc) last = nc;
  if (first < 1) first = 1;
  if (last < first) {
    first = 1;
    last = nc;
  }
  return {first, last};
}

// The range that sizes and patterns count with: every component for the sparsity code 3
// ("Full"), otherwise THERMO_OPT words 13 and 14 clipped as the residuals clip them, so that
// the counts and the pattern walk the components the rows have (and a word far beyond NC walks
// no further than NC).
inline Range counting_range(Int spcode, const Int* thermo_opt, Int nc) {
  if (spcode == 3) return {1, nc};
  Int first = thermo_opt[THERMO_OPT_DIST_FIRST - 1], last = thermo_opt[THERMO_OPT_DIST_LAST - 1];
  return adjust_range(nc, first, last);
}

// Free water (w >= 1) outside the range: writes the ERROR box to the message unit (0: standard
// output), counts one error and returns true; the caller then writes nothing.
bool reject_water_outside(Int w, const Range& r, Int msg_unit, Int& ierr);

}  // namespace qrorb::flash
