// Whether an analyzer slot asks for the Reid vapour pressure sub-model. The slot flags count with
// their value 0 or 1, and the reader merges the air components into the stream's list only for
// the flag 1: a slot is on for the flag 1 alone, in the sizes, positions, rows, labels and report
// alike, and any other value asks for nothing.
#pragma once

#include "qrorb/export.h"

namespace qrorb::anlzr {

inline bool rvp_slot_on(qr_int flag) { return flag == 1; }

}  // namespace qrorb::anlzr
