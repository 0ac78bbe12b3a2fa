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
// A compile-time width for a twin whose directions fit in N: the same operations as Fwd on values
// a fraction of its size, with loops of a constant trip count. Directions past the call's own
// count stay zero and are never written out.
template <int N>
using FwdN = Basic<FixedWidth<N>>;
using Fwd12 = FwdN<12>;
using Fwd20 = FwdN<20>;
using Fwd32 = FwdN<32>;
// Applies X to every forward-mode type the column's walk and its services are instantiated on:
// the library's width and the fixed widths above.
#define QRORB_FOR_EACH_WALK_TYPE(X) X(::qrorb::ad::Fwd) X(::qrorb::ad::Fwd12) X(::qrorb::ad::Fwd20) X(::qrorb::ad::Fwd32)
using WidthScope = BasicWidthScope<LibraryWidth>;

inline int width() { return LibraryWidth::get(); }

}  // namespace qrorb::ad
