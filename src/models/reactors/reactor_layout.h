// The small layout inquiries both reactors' sizes, positions and rows share.
#pragma once

#include "qrorb/export.h"

namespace qrorb::reactors {

// The phase code a substream's own rows use: the outlet's for the substream named "MIXED", -4
// for any other.
qr_int substream_phase(qr_int ssrec, qr_int k, qr_int phase);
// Whether substream k of the stream class is named "MIXED".
bool mixed_substream(qr_int ssrec, qr_int k);
// Sum over the first n substreams with components of their count + extra + 5 (KAV_INQ_LSTREAM).
qr_int stream_length(qr_int n, const qr_int* ncomp, qr_int extra);
// Whether a stream with these phase, free-water and chemistry words is flashed, and whether its
// phase and chemistry words split it.
bool flashed(qr_int phase, qr_int nfw, qr_int chem);
bool split_stream(qr_int phase, qr_int chem);
// NCOMP(1) + ... + NCOMP(n).
qr_int components_before(qr_int n, const qr_int* ncomp);

}  // namespace qrorb::reactors
