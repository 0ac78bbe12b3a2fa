// The structure a model's derivative twin shows at a state, for an instance whose host probes its
// structure by differences (Instance::probed_structure). A difference sees an entry only where
// the change it makes in its row stands above that row's rounding: a row that weighs a value near
// 1e-17 against one near 1e20 (a flash block's equilibrium row of a component whose fugacity
// coefficients span that range, far below its boiling point) loses the small term's entries at
// every state the probe tries, and the solve's Jacobian then lacks them. The twin's derivatives
// carry no such rounding.
#pragma once

#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Adds to entries every (row, variable) entry, 1-based, whose derivative m's twin gives other than
// 0 at x (the twin seeded along every variable, a few dozen at a pass). Nothing where x is not one
// value per variable. The errors the twin counts are the host's own probe's, counted there.
void add_twin_structure(Instance& m, const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries);

}  // namespace qrorb::kit
