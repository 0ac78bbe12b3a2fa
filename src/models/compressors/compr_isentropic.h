// The isentropic method's block (the isentropic outlet state, the ideal and actual enthalpy
// changes, efficiency, gas power and head) and the reference-state block of MODE 2 (the head
// curve's slope as the ratio of the ideal enthalpy change to the reference state's). Each writes
// its rows after `row` and leaves it at the last row written; base and twin by the policy.
// KAV_COMPR_ISEN and KAV_COMPR_ISEN2 (compr_blocks.h) are their C routines.
#pragma once

#include "models/compressors/compr_method_args.h"

namespace qrorb::compr {

void isentropic_rows(const MethodArgs<io::Plain>& a, Int& row);
void isentropic_rows(const MethodArgs<io::Twin>& a, Int& row);

void reference_state_rows(const MethodArgs<io::Plain>& a, Int& row);
void reference_state_rows(const MethodArgs<io::Twin>& a, Int& row);

}  // namespace qrorb::compr
