// What the harness's Jacobian check reports on a variant of the example model, as text: how the
// framework's tests show that a fault planted in a model (a wrong slope, a missing entry, a
// message written where none belongs) is caught and named.
#pragma once

#include <string>

#include "kit/families.h"

namespace qrorb::test {

// The failure messages the Jacobian check records for the model `factory` makes, configured as the
// example model with its states file, one per line ("" where the check passes).
std::string toy_jacobian_check_failures(kit::Factory factory, const std::string& label);

}  // namespace qrorb::test
