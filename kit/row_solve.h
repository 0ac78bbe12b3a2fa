// One row of an instance solved for one of its variables, the others as they stand: what an
// instance's implied_start uses to give an auxiliary the value its defining row gives it from the
// state a host gives, with the row as its one source (no copy of its formula).
#pragma once

#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Newton's method on row `row` (1-based) in variable `var` (1-based) of x alone, the slope from
// the instance's derivative twin along that variable. True with x[var - 1] the root once a step
// moves it by less than 1e-12 of its size; false (x[var - 1] where it stopped) where the row
// does not settle within 50 steps, its slope vanishes, a value is not finite or the instance
// counts errors.
bool solve_row_for(Instance& m, std::vector<double>& x, Int row, Int var);

}  // namespace qrorb::kit
