// A check the stream specification's and the flange's configurations run after the property
// options' check (KAV_THERMCHK): a distributing range kept at a flashed phase code whose first
// component follows its last. The flash block resets such a range to the whole list, while the
// property calls and the phase pairs keep its two ends, so the vapour's properties would be those
// of the components up to the last and the liquid's those from the first: two phases of
// different components. Boxed with the reader's frame, one error counted.
#pragma once

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::streams {

void check_distributing_order(ConfigReader& r, const qr_int* thermo_opt, const qr_int* comps, qr_int nc);

}  // namespace qrorb::streams
