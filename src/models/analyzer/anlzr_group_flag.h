// Whether an analyzer slot of a property group (density, heating values, specific and API gravity,
// viscosity, surface tension, thermal conductivity) is asked for: a positive flag, one variable and
// one row, as the rows, labels and report take it. The sizes and positions count it so, whatever
// positive value a host hands in.
#pragma once

#include "qrorb/export.h"

namespace qrorb::anlzr {

inline qr_int group_slots(qr_int flag) { return flag > 0 ? 1 : 0; }

}  // namespace qrorb::anlzr
