// The component mapper's option record after reading: the options a calculated property needs
// switched on with it, and the component data of both lists.
#pragma once

#include "qrorb/export.h"

namespace qrorb::components::cmap {

// Reorder mode clears words 1 to 9. Otherwise VABP and relative volume fractions bring relative
// mole fractions, SG and MW (the volume fractions read all three); MABP, atoms and MW bring mole
// fractions; SG and mole fractions bring weight fractions; word 9 is cleared without lump
// differences.
void apply_option_rules(qr_int* cmap_opt, bool lump_differences);

// Molecular weights, specific gravities, normal boiling points (in the internal temperature unit)
// and atom counts (five per component) of n components. Errors are counted in ierr.
void component_data(qr_int n, const qr_int* ids, double* mw, double* sg, double* tb, double* atoms, qr_int& ierr);

}  // namespace qrorb::components::cmap
