// The entropy-based method's block (methods 5 and 7): the isentropic outlet state at the outlet
// pressure, the isentropic (and, for method 5, the actual) volume exponent, the head correction
// factor, the head per mole, efficiency, gas power and head per unit mass. Rows after `row`,
// which is left at the last written. KAV_COMPR_ENTR (compr_blocks.h) is its C routine.
#pragma once

#include "models/compressors/compr_method_args.h"

namespace qrorb::compr {

void entropy_method_rows(const MethodArgs<io::Plain>& a, Int& row);
void entropy_method_rows(const MethodArgs<io::Twin>& a, Int& row);

}  // namespace qrorb::compr
