// What a model asks of a stream's substreams: which one is the "MIXED" substream and the phase
// code its rows use, and how many variables a run of substreams takes.
#pragma once

#include "qrorb/export.h"
#include "qrorb/inquiries.h"
#include "qrorb_common/text_field.h"

namespace qrorb::models {

// Phase code of a substream other than "MIXED": one phase, evaluated without equilibrium.
inline constexpr qr_int kSinglePhaseSubstream = -4;

// Whether substream k of the stream class at ssrec is the "MIXED" substream. The name is an
// 8-character blank-padded field and must be "MIXED" as a whole: a longer name that merely
// begins so is another substream.
inline bool mixed_substream(qr_int ssrec, qr_int k) {
  char name[8];
  KAV_INQ_SSNAME(&ssrec, &k, name, sizeof name);
  return text::equal_padded({name, sizeof name}, "MIXED");
}

// The first of substreams 1..nss of the class at ssrec named "MIXED", 0 when none is: the one a
// stream's solid block blends its solid into, wherever the class places it.
inline qr_int first_mixed_substream(qr_int ssrec, qr_int nss) {
  for (qr_int k = 1; k <= nss; ++k)
    if (mixed_substream(ssrec, k)) return k;
  return 0;
}

// The phase code substream k's own rows use: the stream's for "MIXED", single phase otherwise.
inline qr_int substream_phase(qr_int ssrec, qr_int k, qr_int phase) {
  return mixed_substream(ssrec, k) ? phase : kSinglePhaseSubstream;
}

// Variables of substreams 1..n of a stream (KAV_INQ_LSTREAM): base, plus count + extra + 5 for
// each substream with components; base alone for n <= 0.
inline qr_int stream_length(qr_int n, const qr_int* ncomp, qr_int extra, qr_int base = 0) {
  qr_int len = base;
  if (n > 0) KAV_INQ_LSTREAM(&n, ncomp, &base, &extra, &len);
  return len;
}

}  // namespace qrorb::models
