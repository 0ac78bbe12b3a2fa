// The forward-mode type of the property system: the shared scalar bound to a width of its own,
// which each derivative evaluation sets explicitly for its passes of directions.
#pragma once

#include "qrorb_common/fwd.h"

namespace qrorb::props {

struct PropsWidth {
  static int get() { return active; }
  static void set(int w) { active = w; }
  static int active;  // defined in props_fwd.cpp
};

using Fwd = ad::Basic<PropsWidth>;
using FwdWidthScope = ad::BasicWidthScope<PropsWidth>;

}  // namespace qrorb::props
