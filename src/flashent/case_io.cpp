// Molecular weight of one component through the component-data entry point.
#include "flashent/case_io.h"

#include "qrorb/components.h"

namespace qrorb::flashent {

double component_mw(const qr_int* id) {
  const qr_int one = 1;
  const double flow = 1.0;
  double w = 0.0;
  KAV_STREAMMW(&one, id, &flow, &w);
  return w;
}

}  // namespace qrorb::flashent
