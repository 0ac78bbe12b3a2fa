// Rows written straight into the host's residual vector (rows counted from 1).
#pragma once

#include "column/records.h"

namespace qrorb::column {

struct ResidualSink {
  double* f;
  void put(Int row, double v) { f[row - 1] = v; }
};

}  // namespace qrorb::column
