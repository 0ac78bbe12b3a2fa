// Boxes of the analyzer's residual rows.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::anlzr {

// A component's specific gravity of zero where the rows divide by it: the box on `unit`, one
// more error counted.
void zero_gravity_box(std::string_view model, std::int64_t unit, std::int64_t& ierr, std::int64_t component);

}  // namespace qrorb::anlzr
