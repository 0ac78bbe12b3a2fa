// The stream specification model's adapter for qrorb-run.
#pragma once

#include <memory>
#include <string>

#include "model_adapters.h"

namespace qrorb::run {

std::unique_ptr<ModelInstance> make_strm(const std::string& name, const std::string& folder, Int& errors);

}  // namespace qrorb::run
