// The small layout inquiries both reactors' sizes, positions and rows share.
#pragma once

#include "models/common/substreams.h"
#include "qrorb/export.h"

namespace qrorb::reactors {

using models::mixed_substream;
using models::stream_length;
using models::substream_phase;
// Whether a stream with these phase, free-water and chemistry words is flashed, and whether its
// phase and chemistry words split it.
bool flashed(qr_int phase, qr_int nfw, qr_int chem);
bool split_stream(qr_int phase, qr_int chem);
// NCOMP(1) + ... + NCOMP(n).
qr_int components_before(qr_int n, const qr_int* ncomp);

}  // namespace qrorb::reactors
