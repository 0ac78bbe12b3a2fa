// The words of XNT_IDX by name (counted from 0).
#pragma once

#include "models/reactors/reactor_layout.h"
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

// The layout inquiries both reactors share.
using reactors::components_before;
using reactors::flashed;
using reactors::split_stream;
using reactors::stream_length;
using reactors::substream_phase;

// The two flags the host hands over, read one way by the sizes, the positions, the rows and the
// report: SERIES and each reaction's CONVSPEC are on when non-zero. (The reader and the instance
// refuse values other than 0 and 1.)
inline bool in_series(qr_int series) { return series != 0; }
inline bool held_conversion(qr_int convspec) { return convspec != 0; }

// The intermediate states of each substream: in series one after every reaction but the last,
// none with fewer than two reactions (the sizes and the positions both count them so).
inline qr_int intermediate_states(qr_int series, qr_int nrxn) {
  return in_series(series) && nrxn >= 2 ? nrxn - 1 : 0;
}

}  // namespace qrorb::reactors::xnt
