// The relative humidity model's residual body, shared by its residual routine, the derivative
// twin and the Jacobian driver.
#pragma once

#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::humidity {

using Int = std::int64_t;

struct Call {
  std::string_view model;
  Int nc;
  const Int* comps;
  const Int* thermo_opt;
  Int iw;
  double c;
  Int msgunit;
  Int* ierr;
};

// Positions of the results.
inline Int rh_at(Int nc) { return nc + 7; }
inline Int pv_at(Int nc) { return nc + 8; }
inline Int mw_at(Int nc) { return nc + 9; }

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::humidity
