// The layout of a Reid-vapour-pressure slot: its own variables from the slot's first position b,
// the chamber composition, and the embedded flash block after them.
#pragma once

#include <cstdint>

#include "models/common/embedded_flash.h"
#include "models/common/slot_common.h"

namespace qrorb::rvp {

using Int = std::int64_t;

// Offsets from b of the slot's own variables.
enum Offset : Int {
  kLiquidVolume = 0,   // VL, the sample's molar volume at 32 F and 1 atm
  kAirVolume = 1,      // VA
  kAirMoles = 2,       // MAIR
  kChamberVolume = 3,  // VC
  kRvp = 4,            // the Reid vapour pressure in the slot's unit
  kTotalMoles = 5,     // MTOT
  kTemperature = 6,
  kPressure = 7,
  kEnthalpy = 8,
  kMolarVolume = 9,  // v; the chamber mole fractions z_k follow at b + 9 + k
};

// Rows of the slot's own: eight, one per chamber component, the flash's enthalpy and volume rows.
inline Int own_rows(Int n) { return n + 10; }

// The flash block's positions: vapour fraction at b + n + 10, the vapour and liquid sides after
// it, the nine free-water words last when there is free water.
inline models::FlashSlots flash_slots(Int b, Int n, bool water) {
  const Int vfrac = b + n + 10;
  return models::flash_slots(vfrac, vfrac, vfrac, n, water);
}

// The chamber components that are air only: the first n - NCOMP of the chamber list.
inline Int air_only(Int n, Int ncomp) { return n - ncomp; }

// The options of the chamber's flash and property calls: the chamber list is a list of its own
// (air first, then the sample), so the stream's composition-dependent and distributing ranges
// mean nothing for it. The whole list distributes and the whole list's compositions enter every
// fugacity coefficient, in the count, the pattern and the property call alike.
inline slots::OptionCopy chamber_options(const Int* thermo_opt, Int n) {
  slots::OptionCopy opt(thermo_opt);
  opt.set(THERMO_OPT_COMP_FIRST, 1).set(THERMO_OPT_COMP_LAST, n);
  opt.set(THERMO_OPT_DIST_FIRST, 1).set(THERMO_OPT_DIST_LAST, n);
  return opt;
}

// The free-water component's place in the chamber list (0 or below: none).
inline Int chamber_water(Int n, Int ncomp, Int nfw) { return nfw > 0 ? n - ncomp + nfw : nfw; }

}  // namespace qrorb::rvp
