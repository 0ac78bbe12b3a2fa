// The start of a mixing block's pressure minimum and its drop: the two rows with an entry in
// either ("PMIN" and "DPMIX", or as the host names them) take only the inlets' and the mixed
// stream's pressures, so a host's start from its feeds meets them.
#pragma once

#include <string>
#include <vector>

#include "kit/instance.h"

namespace qrorb::test {

// Expects exactly two rows to read the minimum or its drop (by their labels), and both to hold at
// x within rounding: the minimum the rows' smoothed minimum of the inlets' pressures, the drop
// from it to the mixed stream's pressure.
void expect_mixing_pressures_meet_their_rows(kit::Instance& m, const std::vector<double>& x,
                                             const std::string& minimum = "PMIN", const std::string& drop = "DPMIX");

}  // namespace qrorb::test
