// The words of XNT_IDX by name (counted from 0) and the small inquiries the extent-of-reaction
// reactor's layout and rows share.
#pragma once

#include <string_view>

#include "qrorb/export.h"
#include "qrorb/inquiries.h"
#include "qrorb/xnt.h"

namespace qrorb::reactors::xnt {

enum Word : int {
  kFeedMole = 0,
  kFeedTemp,
  kFeedPres,
  kFeedEnth,
  kFeedMvol,
  kFeedComp,
  kFeedcMole = 6,
  kSsFeedMole = 12,
  kSsFeedTemp,
  kSsFeedPres,
  kSsFeedEnth,
  kSsFeedMvol,
  kSsFeedComp,
  kDp = 18,
  kQin,
  kQduty,
  kQaux,
  kQout,
  kProdMass = 23,
  kProdVolu,
  kProdMole,
  kProdTemp,
  kProdPres,
  kProdEnth,
  kProdMvol,
  kProdComp,
  kSepfMass = 31,
  kSsProdMass = 39,
  kSsProdVolu,
  kSsProdMole,
  kSsProdTemp,
  kSsProdPres,
  kSsProdEnth,
  kSsProdMvol,
  kSsProdComp,
  kVfracx = 47,
  kOutLmole,
  kOutWmole,
  kMidMole = 50,
  kMidComp,
  kExtent = 52,
  kNetgen,
  kConv,
  kHrxnProp,
  kHrxnUse,
  kSsNetgen = 57
};
inline qr_int W(int w) { return XNT_IDX[w]; }

// The phase code a substream's own rows use: the outlet's for the substream named "MIXED", -4
// for any other.
qr_int substream_phase(qr_int ssrec, qr_int k, qr_int phase);
// Sum over the first n substreams with components of their count + extra + 5 (KAV_INQ_LSTREAM).
qr_int stream_length(qr_int n, const qr_int* ncomp, qr_int extra);
// Whether a stream with these phase, free-water and chemistry words is flashed, and whether its
// phase and chemistry words split it (the layout routines of both reactors ask).
bool flashed(qr_int phase, qr_int nfw, qr_int chem);
bool split_stream(qr_int phase, qr_int chem);
// NCOMP(1) + ... + NCOMP(n).
qr_int components_before(qr_int n, const qr_int* ncomp);

}  // namespace qrorb::reactors::xnt
