// The stream header's streams checked once they are stated: by its reader after the file, and by
// an instance configured from option words before it is sized, so that both take and refuse the
// same headers with the same boxes and counted errors.
#pragma once

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::streams::header {

// One side's counts and component tables: the component count of each material stream and one
// column of `maxnc` component indices per stream (a column beginning with 0 has no list).
struct SideTables {
  qr_int* nmat;
  qr_int* ninfo;
  qr_int* nc;
  qr_int* comps;
};

// Each material stream without a list of its own takes the header's list (`nc` components in
// `comps`, none when its first entry is 0), or is boxed as not specified; a header whose stream
// counts add up to less than 1 is boxed. Tables hold `maxstr` streams of `maxnc` entries; each box
// counts one error in the reader's counter.
void check_streams(ConfigReader& r, const SideTables& in, const SideTables& out, qr_int nc, const qr_int* comps,
                   qr_int maxstr, qr_int maxnc);

}  // namespace qrorb::streams::header
