// One pass of an instance's derivative twin at a point, as the dense Jacobian's passes take it.
#pragma once

#include <vector>

#include "kit/instance.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {

// x is held by reference: it must outlive the pass.
TwinPass twin_pass(kit::Instance& m, const std::vector<double>& x);

}  // namespace qrorb::test
