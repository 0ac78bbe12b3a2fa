#include "framework/fwd.h"

namespace qrorb::ad {

int LibraryWidth::active = 0;

}  // namespace qrorb::ad
