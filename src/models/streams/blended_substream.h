// The solid block of a stream that blends its solid into the class's "MIXED" substream wherever
// the class places it (the stream specification's and the mixer's outlets).
#pragma once

#include "flashent/block_args.h"

namespace qrorb::streams {

// The block finds the solid's components in the first substream of the tables it is handed and
// the solid's own after the last: a stream that blends its solid into substream m (1-based) hands
// it its tables from substream m on. Substream 1, or none (m below 1), leaves them as they are.
inline flashent::SolidArgs from_substream(flashent::SolidArgs a, flashent::qr_int m) {
  if (m <= 1 || a.ncomp == nullptr || a.ids == nullptr) return a;
  a.nss -= m - 1;
  a.ncomp += m - 1;
  a.ids += (m - 1) * a.ld;
  return a;
}

}  // namespace qrorb::streams
