// The flash-point slot's residual rows, written once on the I/O policy: KAV_FLSHPTRES runs them
// on io::Plain, G_KAV_FLSHPTRES on io::Twin.
#pragma once

#include <string_view>

#include "framework/io_policy.h"
#include "models/common/slot_common.h"

namespace qrorb::flashpoint {

using slots::Int;

// The constants of the flash-point K-value of a component with a non-zero flag other than 1.
inline constexpr double kPenskyMartens = 700.0;
inline constexpr double kTagCup = 900.0;
inline double method_constant(Int method) { return method == 1 ? kPenskyMartens : kTagCup; }

// The passive arguments of one call.
struct Call {
  std::string_view model;
  Int pos = 0;
  Int* row = nullptr;
  Int n = 0;
  const Int* cids = nullptr;
  const double* coef = nullptr;  // c_i of the flag-1 components
  Int method = 1;
  const Int* flag = nullptr;
  const Int* thermo_opt = nullptr;
  Int lun = 0;
  Int* ierr = nullptr;
};

// x: the liquid composition as the body's scalars; xin: the same for the property call.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c, slots::PropIn xin, const double* x);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c, slots::PropIn xin, const ad::Fwd* x);

}  // namespace qrorb::flashpoint
