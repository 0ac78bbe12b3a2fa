// The words of REQUIL_IDX by name (counted from 0).
#pragma once

#include "qrorb/requil.h"

namespace qrorb::reactors::requil {

// Offsets of the fields in a product-kind block of words.
constexpr int kMass = 0, kVolu = 1, kMole = 2, kTemp = 3, kPres = 4, kEnth = 5, kMvol = 6, kComp = 7;

enum Word : int {
  kFeed = 0,  // MOLE, TEMP, PRES, ENTH, MVOL, COMP
  kFeedc = 6,
  kFeedCur = 12,
  kDp = 18,
  kQin,
  kQduty,
  kQaux,
  kQout,
  kProd = 23,
  kSepf = 31,
  kSepfCur = 39,
  kProdCur = 47,
  kVfracx = 55,
  kVcomp,
  kLcomp,
  kVfugc,
  kLfugc,
  kEntLinV,
  kVout = 61,
  kVoutCur = 69,
  kLout = 77,
  kLoutCur = 85,
  kExtent = 93,
  kTapp,
  kLnk,
  kNetgen,
  kNetgenCur
};
inline qr_int W(int w) { return REQUIL_IDX[w]; }

}  // namespace qrorb::reactors::requil
