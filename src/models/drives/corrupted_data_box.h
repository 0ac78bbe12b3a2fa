// The ERROR box the drive models write for a value no host should hand them (a curve form, a
// valve type): nine lines from column 6, the first text line naming what is wrong and the model,
// then the advice that the data are corrupted.
#pragma once

#include <cstdint>
#include <string>

namespace qrorb::drives {

void corrupted_data_box(std::int64_t unit, const std::string& what);

}  // namespace qrorb::drives
