// Labels of a Reid-vapour-pressure slot by offset from the slot's first position b, bare in the
// slot's own instance and behind the slot's name in the analyzer's.
#pragma once

#include <string>

#include "models/common/slot_labels.h"
#include "models/rvp/rvp_layout.h"

namespace qrorb::slots {

// VL, VA, MAIR, VC, RVP, MTOT, T, P, H, V, Z(k), then the flash block's VFRAC, V.* and L.*
// (MOLE, T, P, H, V, Y(k), SUM, PHI(k)) and W.1 .. W.9 with free water.
inline void label_rvp_slot(Int b, Int n, bool water, const std::string& prefix, const LabelAt& set) {
  const char* own[] = {"VL", "VA", "MAIR", "VC", "RVP", "MTOT", "T", "P", "H", "V"};
  for (Int k = 0; k < 10; ++k) set(b + k, prefix + own[k]);
  for (Int k = 1; k <= n; ++k) set(b + 9 + k, prefix + indexed("Z", k));
  const models::FlashSlots s = rvp::flash_slots(b, n, water);
  set(s.at.vfrac, prefix + "VFRAC");
  auto side = [&](const std::string& q, const flash::SlotAt& a, Int pres) {
    set(a.mole, q + "MOLE"), set(a.temp, q + "T"), set(pres, q + "P"), set(a.enth, q + "H"), set(a.mvol, q + "V");
    set(a.sum, q + "SUM");
    for (Int k = 1; k <= n; ++k) set(a.comp + k - 1, q + indexed("Y", k)), set(a.fugc + k - 1, q + indexed("PHI", k));
  };
  side(prefix + "V.", s.at.v, s.vpres);
  side(prefix + "L.", s.at.l, s.lpres);
  if (water)
    for (Int k = 0; k < 9; ++k) set(s.at.wmole + k, prefix + "W." + std::to_string(k + 1));
}

}  // namespace qrorb::slots
