/*
 * Gives all callers one shared record, created on the first call.
 */
#include "kit/measurement_pool.h"

namespace qrorb::kit {

MeasurementPool& measurement_pool() {
  static MeasurementPool pool;
  return pool;
}

}  // namespace qrorb::kit
