// Helpers for kit::Instance::free_variables(): variables a model's layout places for a stream
// that its rows do not read, named with the reason.
#pragma once

#include <string>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// An inlet's temperature and molar volume, for a model (or an inlet-mixing block) whose rows take
// the inlet's flow, enthalpy and composition and leave the state it came in at to the host.
void add_unread_temperature_and_volume(std::vector<Instance::FreeVariable>& out, const Stream& s);

}  // namespace qrorb::kit
