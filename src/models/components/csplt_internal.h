// The component splitter's views of its host tables: column access by stream and substream,
// shared by the sizes, positions and residual routines.
#pragma once

#include "qrorb/csplt.h"
#include "qrorb/export.h"

namespace qrorb::components::csplt {

struct Tables {
  qr_int nss = 0;
  qr_int ncmax = 0;
  const qr_int* ncomp = nullptr;  // NSS + 1 words per stream
  const qr_int* comps = nullptr;  // NCMAX words per slot, NSS + 1 slots per stream

  // NCOMP column of stream s (0 the inlet) and the list size of its substream k.
  const qr_int* count_column(qr_int s) const { return ncomp + s * (nss + 1); }
  qr_int count(qr_int s, qr_int k) const { return count_column(s)[k - 1]; }
  // COMPS column of stream s and the list of its substream k.
  const qr_int* comp_column(qr_int s) const { return comps + s * (nss + 1) * ncmax; }
  const qr_int* list(qr_int s, qr_int k) const { return comp_column(s) + (k - 1) * ncmax; }
  // Position of component index id in the inlet list of substream k; 0 when it is not there.
  qr_int inlet_position(qr_int k, qr_int id) const {
    const qr_int m = count(0, k) < ncmax ? count(0, k) : ncmax;
    for (qr_int i = 1; i <= m; ++i)
      if (list(0, k)[i - 1] == id) return i;
    return 0;
  }
};

// Length of the first n substreams of a stream with `extra` slots per non-empty substream.
qr_int stream_length(qr_int n, const qr_int* ncomp, qr_int extra);

// Phase code of outlet substream k: the outlet's own for a "MIXED" substream, else -4.
qr_int substream_phase(qr_int ssrec, qr_int k, qr_int phase);

}  // namespace qrorb::components::csplt
