// A temperature difference kept positive before a log mean is taken: below the threshold thr it is
// replaced by thr / (2 - d / thr), which meets d with slope 1 at d = thr and tends to 0 as d
// falls; at or above thr (or with thr <= 0) it passes unchanged.
#pragma once

#include "framework/fwd.h"

namespace qrorb::exchangers {

template <class T>
T mapped_approach(const T& d, double thr) {
  if (thr > 0.0 && thr > ad::value(d)) return thr / (2.0 - d / thr);
  return d;
}

}  // namespace qrorb::exchangers
