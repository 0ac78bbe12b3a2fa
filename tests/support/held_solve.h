// One member of a flowsheet solved by the host's Newton method with the variables a list of held
// words names held (kit/held_words.h: "L", "P*", "!L"), the solution written back into the member.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"

namespace qrorb::test {

// A word that names no label holds nothing (a family's rule names variables some of its
// configurations lack).
host::NewtonResult solve_held(kit::Flowsheet& sheet, kit::Member& m, const std::vector<std::string>& held);

// The instance alone solved from x so: it moves into a sheet of its own, and x receives the state
// the solve ends at.
host::NewtonResult solve_held(std::unique_ptr<kit::Instance> instance, std::vector<double>& x,
                              const std::vector<std::string>& held);

}  // namespace qrorb::test
