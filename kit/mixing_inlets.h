// The variables of an inlet of the inlet-mixing block that its rows never read. The block balances
// the inlets' flows, compositions and enthalpies into the mixed stream and takes the smoothed
// minimum of their first substreams' pressures: an inlet's temperature and molar volume (of every
// substream), and the pressure of its further substreams, stay in the layout as the stream's
// slots a host fills, and enter no row.
#pragma once

#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Adds the variables of one inlet substream of the mixing block (a stream of streams()) that no
// row reads, each with its reason.
void unread_mixing_inlet(std::vector<Instance::FreeVariable>& out, const Stream& inlet);

}  // namespace qrorb::kit
