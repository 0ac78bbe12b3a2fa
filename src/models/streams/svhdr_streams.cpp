// The stream header's checks of its streams after they are stated (svhdr_streams.h).
#include "models/streams/svhdr_streams.h"

#include <algorithm>
#include <string>

namespace qrorb::streams::header {
namespace {

// Material streams without a list of their own take the header's list; with none, the stream is
// boxed. `side` names it in the box ("inlet", "outlet").
void default_lists(ConfigReader& r, const SideTables& s, qr_int nc, const qr_int* comps, qr_int maxstr, qr_int maxnc,
                   const char* side) {
  for (qr_int i = 1; i <= std::min(*s.nmat, maxstr); ++i) {
    qr_int* column = s.comps + (i - 1) * maxnc;
    if (maxnc > 0 && column[0] != 0) continue;
    if (maxnc > 0 && comps[0] != 0) {
      s.nc[i - 1] = nc;
      std::copy_n(comps, maxnc, column);
      continue;
    }
    r.reading_box({std::string("  The Components for ") + side + " stream  (" + int_text(i, 4) + ") ",
                   "  have not been specified."});
  }
}

}  // namespace

void check_streams(ConfigReader& r, const SideTables& in, const SideTables& out, qr_int nc, const qr_int* comps,
                   qr_int maxstr, qr_int maxnc) {
  default_lists(r, in, nc, comps, maxstr, maxnc, "inlet");
  default_lists(r, out, nc, comps, maxstr, maxnc, "outlet");
  // A header without streams reserves no block for its model: its one variable is the row's own.
  const qr_int total = *in.nmat + *out.nmat + *in.ninfo + *out.ninfo;
  if (total < 1)
    r.reading_box({"  The stream header lists no streams: its inlet and ",
                   "  outlet stream counts add up to " + int_text(total, 4) + "."});
}

}  // namespace qrorb::streams::header
