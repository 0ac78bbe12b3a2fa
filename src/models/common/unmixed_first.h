// The refusal of a flashed stream whose first substream is not "MIXED". The flash block flashes a
// stream's first substream and fills the enthalpy and volume rows of the flashed one: with
// another substream named "MIXED" (or none) the rows do not fit together.
#pragma once

#include <string_view>

#include "qrorb/export.h"

namespace qrorb::models {

// Writes the error box naming the model and what is flashed ("outlet", "stream") to unit and
// counts one error.
void refuse_unmixed_first(qr_int unit, std::string_view model, std::string_view what, qr_int* ierr);

}  // namespace qrorb::models
