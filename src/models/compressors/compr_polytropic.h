// The polytropic method's block (methods 2, 6 and 8): the heat-capacity ratio of the inlet (and
// of the outlet and their mean), the path exponent, the head per mole, the actual enthalpy rise,
// the gas power and the head per unit mass. Rows after `row`, which is left at the last written.
// KAV_COMPR_POLY (compr_blocks.h) is its C routine.
#pragma once

#include "models/compressors/compr_method_args.h"

namespace qrorb::compr {

void polytropic_rows(const MethodArgs<io::Plain>& a, Int& row);
void polytropic_rows(const MethodArgs<io::Twin>& a, Int& row);

}  // namespace qrorb::compr
