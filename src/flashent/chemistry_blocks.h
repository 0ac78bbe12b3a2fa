// The blocks of a chemistry record in the shared work array, as CHEMISTRY_IDX locates them: read
// only where they lie wholly inside the array, whatever the record's header holds.
#pragma once

#include "framework/host_view.h"
#include "qrorb/inquiries.h"
#include "qrorb/wksmgr.h"

namespace qrorb::flashent {

// The block of `count` words at the position CHEMISTRY_IDX word w holds; nullptr when any of it
// lies outside the work array (an empty block is taken as one word).
inline const qr_word* chemistry_block(int w, qr_int count) {
  const qr_int at = CHEMISTRY_IDX[w];
  return hostview::in_plex(at, count < 1 ? 1 : count) ? &WKS_PLEX[at - 1] : nullptr;
}

}  // namespace qrorb::flashent
