// The model library's forward-mode type: the shared scalar bound to the library's one active
// width, which each twin call sets for its own duration (the library is single-threaded).
#pragma once

#include "qrorb_common/fwd.h"

namespace qrorb::ad {

// The active width of the library's twins; its one variable is defined in fwd.cpp.
struct LibraryWidth {
  static int get() { return active; }
  static void set(int w) { active = w; }
  static int active;
};

using Fwd = Basic<LibraryWidth>;
// The one-direction twin's scalar: the same operations as Fwd, unrolled for a single direction.
using Fwd1 = Basic<FixedWidth<1>>;
using WidthScope = BasicWidthScope<LibraryWidth>;

inline int width() { return LibraryWidth::get(); }

}  // namespace qrorb::ad
