// The block's refusals as they are boxed, tallied for the whole run. Its sizes routines box each
// request they refuse (an entrainment mode, a chemistry record) but take no error counter, so
// whoever sizes a model that embeds the block counts those boxes by the growth of this tally
// around the call: one box, one error.
#pragma once

#include "qrorb/export.h"

namespace qrorb::flashent {

inline qr_int& boxed_refusals() {
  static qr_int n = 0;
  return n;
}

}  // namespace qrorb::flashent
