// The path-section method's block (methods 9 and 10): the compression path cut into NPOINT
// sections of equal pressure rise, each with its head from the mean Z T and the logarithm of its
// pressure ratio and its enthalpy rise, in the internal US units of the unit-factor record HPAR.
// Rows after `row`, which is left at the last written. KAV_COMPR_USHEAD (compr_blocks.h) is its C
// routine.
#pragma once

#include "models/compressors/compr_method_args.h"

namespace qrorb::compr {

void path_section_rows(const MethodArgs<io::Plain>& a, Int& row);
void path_section_rows(const MethodArgs<io::Twin>& a, Int& row);

}  // namespace qrorb::compr
