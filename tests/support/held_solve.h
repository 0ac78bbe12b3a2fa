// One member of a flowsheet solved by the host's Newton method with the variables a list of held
// words names held (kit/held_words.h: "L", "P*", "!L"), the solution written back into the member.
#pragma once

#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"

namespace qrorb::test {

// A word that names no label holds nothing (a family's rule names variables some of its
// configurations lack).
host::NewtonResult solve_held(kit::Flowsheet& sheet, kit::Member& m, const std::vector<std::string>& held);

}  // namespace qrorb::test
