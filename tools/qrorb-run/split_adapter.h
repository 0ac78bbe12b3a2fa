// The stream splitter behind the model-adapter interface of qrorb-run.
#pragma once

#include <memory>
#include <string>

#include "model_adapters.h"

namespace qrorb::run {

// Reads a splitter's configuration. The host's part of the instance comes from settings:
// "SPLITMIX" the number of inlets mixed in front (0 or absent: one inlet, no mixing) and
// "SPLITCODE<i>" the specification code of outlet i (absent: 1). With mixing, stream j >= 1 is
// mixed inlet j and stream 0 the mixed stream the splitter divides; without, stream 1 is the inlet.
std::unique_ptr<ModelInstance> make_splitter(const std::string& name, const std::string& folder, Int& errors);

}  // namespace qrorb::run
