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

// The heat streams of the extended formulation (GEN_OPT word 29 at 1): the inlet and outlet counts
// of words 10 and 11, a count below 0 read as none; none at all without the formulation. Sizes,
// positions and rows take them from here, so that they lay out the same variables.
struct HeatStreams {
  qr_int in = 0, out = 0;
  bool any() const { return in > 0 || out > 0; }
  bool both() const { return in > 0 && out > 0; }
};
HeatStreams heat_streams(const qr_int* gen_opt);

}  // namespace qrorb::reactors
