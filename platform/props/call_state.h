// What every property call of the binary interface does first: the mixture of the caller's
// component identifiers, and a state inside the range the models accept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "props/pr_pure.h"

namespace qrorb::props {

// The mixture of the identifiers (with the loaded set's binary parameters), or false when one
// is not a loaded component or there is none.
bool mixture_of(const std::int64_t* ids, std::size_t nc, Mixture& mix);

// Moves a temperature below 10 K or a pressure at or below 0 (or either not finite) into the
// models' range; true when it did.
bool clamp_state(double& t, double& p);

}  // namespace qrorb::props
