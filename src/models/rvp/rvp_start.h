// A start of a Reid-vapour-pressure slot from the sample's composition, for a host that gives the
// slot nothing else: the values each row of the slot defines in turn. The sample's volume at 32 F
// and 1 atm from the property call sizes the chamber and its air, the chamber's mole fractions
// follow from the sample and the air, and the library's initialisation flash at 100 F, adjusting
// the pressure until the chamber's molar volume is met, gives the flash block, the chamber's
// pressure and enthalpy and the Reid vapour pressure.
#pragma once

#include <cstdint>

namespace qrorb::rvp {

using Int = std::int64_t;

// The slot's configuration as KAV_RVPRES takes it; x the sample's mole fractions (ncomp).
struct ChamberConfig {
  const Int* thermo_opt = nullptr;
  Int ncomp = 0;
  const Int* cids = nullptr;
  const double* x = nullptr;
  Int n = 0;  // the chamber list
  const Int* cidsr = nullptr;
  const Int* airmap = nullptr;
  Int nair = 0;
  const double* yair = nullptr;
  Int nfw = 0;
  Int punit = 0;
  Int lun = 0;  // message unit of the property calls' and the flash's boxes
};

// Writes the slot's variables into X from its first position b (X 1-based: X[b - 1] is the
// slot's first). Returns the errors counted; where it counts one, the values written so far stand
// and the rest of the slot is left as it was.
Int start_slot(const ChamberConfig& c, Int b, double* X);

}  // namespace qrorb::rvp
