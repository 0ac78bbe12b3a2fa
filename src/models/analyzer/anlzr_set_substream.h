// The substream a user property set covers: -1 for every substream of the stream, or one
// substream from 1 to NSS. The sizes routine marks no dependency for any other value, while the
// set's values still move with the stream: the rows would then hold entries their count lacks.
#pragma once

#include "qrorb/export.h"

namespace qrorb::anlzr {

inline bool set_substream_in_range(qr_int ssel, qr_int nss) { return ssel == -1 || (ssel >= 1 && ssel <= nss); }

}  // namespace qrorb::anlzr
