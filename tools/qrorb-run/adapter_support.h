// What the model adapters share: the message unit they hand the entry points, component names
// for labels, and the property work space of a stream model's calls.
#pragma once

#include <string>
#include <vector>

#include "model_adapters.h"

namespace qrorb::run {

// The unit of the setting "ERR", or 6 when it is not set.
Int message_unit();

// A component's name, without trailing blanks.
std::string component_name(Int id);

// The property records, fugacity and K-value vectors, derivative slot and chemistry scratch a
// stream model's residual and Jacobian calls take.
struct PropertyWork {
  std::vector<double> rec_[3], phi_[3], kval_, dslot_, chem_;
  void size_work(Int lthres, Int ldc, Int lchem);
};

}  // namespace qrorb::run
