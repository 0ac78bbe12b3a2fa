// The Reid vapour pressure test's constants (the air's molar volume, the chamber's volumes) and
// its conditions (1 atm, 32 F, 100 F) in the internal units, as the slot's rows and its start
// take them.
#pragma once

#include <cstdint>

#include "qrorb/units.h"

namespace qrorb::rvp {

inline constexpr double kAirMolarVolume = 408.64105013383;  // FT3/LBMOL at the test's air state
inline constexpr double kAirVolumes = 4.0, kChamberVolumes = 5.0;

// The test's constants in the internal units, and the unit numbers the rows convert with.
struct TestUnits {
  std::int64_t psia = 0, pres = 0;  // "PSIA" and the internal pressure unit
  double p1 = 0, t32 = 0, t100 = 0, vig = 0;
};

// False when a unit look-up or conversion fails.
inline bool test_units(TestUnits& u) {
  std::int64_t failed = 0, f = 0, atm = 0, ft3 = 0, temp = 0, vol = 0;
  char name[16];
  KAV_EUCINDEX("PSIA", &u.psia, &failed, 4);
  KAV_EUCINDEX("F", &f, &failed, 1);
  KAV_EUCINDEX("ATM", &atm, &failed, 3);
  KAV_EUCINDEX("FT3/LBMOL", &ft3, &failed, 9);
  KAV_EUCDEF("PSIA", name, &u.pres, &failed, 4, sizeof name);
  KAV_EUCDEF("F", name, &temp, &failed, 1, sizeof name);
  KAV_EUCDEF("FT3/LBMOL", name, &vol, &failed, 9, sizeof name);
  if (failed != 0) return false;
  const double one = 1.0, f32 = 32.0, f100 = 100.0;
  KAV_EUCX(&atm, &u.pres, &one, &u.p1, &failed);
  KAV_EUCX(&f, &temp, &f32, &u.t32, &failed);
  KAV_EUCX(&f, &temp, &f100, &u.t100, &failed);
  KAV_EUCX(&ft3, &vol, &kAirMolarVolume, &u.vig, &failed);
  return failed == 0;
}

}  // namespace qrorb::rvp
