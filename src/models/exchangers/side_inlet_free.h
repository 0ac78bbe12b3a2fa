// The variables of an exchanger side's own inlet (a side that mixes no inlets, or a stream of the
// multistream exchanger) that no row of the side reads: the side's temperature and pressure rows
// take its inlet's first substream, so the further substreams' temperatures and pressures stay
// slots of the stream; the inlet's molar volumes are read only by the resistance law and by the
// first point of a zone profile.
#pragma once

#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Adds the unread variables of one inlet substream of the side (a stream of streams()); with
// volumes_read the side has a resistance law or a zone profile.
void unread_side_inlet(std::vector<Instance::FreeVariable>& out, const Stream& inlet, bool volumes_read);

}  // namespace qrorb::kit
