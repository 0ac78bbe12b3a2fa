// The inlet-mixing block as its hosts see it. The block balances the inlets' flows, compositions
// and enthalpies into the mixed stream and takes the smoothed minimum of their first substreams'
// pressures: an inlet's temperature and molar volume (of every substream), and the pressure of its
// further substreams, stay in the layout as the stream's slots a host fills, and enter no row. Its
// pressure minimum and that minimum's drop to the mixed stream start as their rows give them.
#pragma once

#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Adds the variables of one inlet substream of the mixing block (a stream of streams()) that no
// row reads, each with its reason.
void unread_mixing_inlet(std::vector<Instance::FreeVariable>& out, const Stream& inlet);

// PMIN and DPMIX of a block of two or more inlets, (position, value) as its two rows that read
// only pressures give them at x: PMIN the smoothed minimum of the inlets' first-substream
// pressures (flashent::inlets_pressure_minimum, the rows' own), DPMIX PMIN less the mixed stream's
// pressure. The block placed as its host places it (KAV_IMIX1IDX's arguments: the last position
// before it, the mixed stream's first, the general options, the substreams, the solid flag and
// the component counts). Nothing with fewer inlets, nor a value that is not finite. Left at a
// host's generic values (PMIN 0.437 against inlets at 63 to 66 psia), PMIN's row, scaled by that
// start, swamps the norm (a splitter's held solve started at 150 for 2.4 without it).
std::vector<std::pair<Int, double>> mixing_pressure_start(const std::vector<double>& x, Int pos, Int mixpos,
                                                          const Int* gen_opt, Int nss, Int solid_flag,
                                                          const Int* counts);

}  // namespace qrorb::kit
