// The lowest value a variable can physically take, by what its label says it holds: a mole
// fraction (a stream's "X(...)", a phase's "Y(...)", a flash block's "VCOMP(i)", "LCOMP(i)" or
// "WCOMP(i)") is not negative. The host's solver keeps to these bounds only when its damped
// Newton steps stall and it restarts (qrorb/host_solver.hpp).
#pragma once

#include <string>

namespace qrorb::kit {

// 0 for a mole fraction's label, -HUGE_VAL for any other.
double physical_lower(const std::string& label);

}  // namespace qrorb::kit
