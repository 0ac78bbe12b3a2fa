// The host's pool of measurement slots: one record that every measurement instance of a run
// takes its slots from (its size P and the slots U used so far). qrorb-run's statement
// "pool MEAS P" sets it; a measurement instance given its own POOL word leaves it alone.
#pragma once

#include "kit/options.h"

namespace qrorb::kit {

struct MeasurementPool {
  Int size = 100;
  Int used = 0;
};

MeasurementPool& measurement_pool();

}  // namespace qrorb::kit
