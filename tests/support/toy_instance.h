// The example model's instance (docs/writing-a-model.md): what every host-side program drives a
// model through, in its smallest form. A test model outside the family table, so harness tables
// name its factory.
#pragma once

#include <memory>

#include "kit/instance.h"

namespace qrorb::test {

std::unique_ptr<kit::Instance> make_toy(const kit::Config& config, kit::Int& errors);

}  // namespace qrorb::test
