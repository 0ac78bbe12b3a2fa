// A start of a flash-point slot from its liquid's composition, for a host that gives the slot
// nothing else: the divisor (1, or the one the host holds), 1 atm and the flash point that the
// stand-alone iteration (KAV_FLASHPT) finds from 100 F where the condition can hold there (a
// component whose K-value follows the temperature is present, and the components at the
// method's constant, 700 or 900 over the divisor, do not take the weighted sum to 1 alone);
// elsewhere, and where the iteration ends without a flash point, 100 F with the divisor that
// takes the weighted sum to 1 there (no temperature meets the condition at the given divisor; a
// host that holds it keeps its own and finds no solution).
// The fugacity coefficients, the K-values and the vapour (x_i Q_i) follow from the rows' own
// property call at that temperature.
#pragma once

#include <cstdint>

namespace qrorb::flashpoint {

using Int = std::int64_t;

// The slot's configuration as KAV_FLSHPTRES takes it; x the liquid's mole fractions (n).
struct SlotConfig {
  const Int* thermo_opt = nullptr;
  Int n = 0;
  const Int* cids = nullptr;
  const double* x = nullptr;
  const double* coef = nullptr;
  Int method = 1;
  const Int* flag = nullptr;
  double divisor = 1.0;  // D, as the slot holds it
  Int lun = 0;           // message unit of the iteration's and the property call's boxes
};

// What a start gave: the errors it counted (an iteration that ends without a flash point counts
// its one, its box written, as a failed initialisation flash does) and whether it wrote the slot
// (all but where a unit or the last property call fails: the slot is then left as it was).
struct SlotStart {
  Int errors = 0;
  bool written = false;
};

// Writes the slot's variables into X from its first position b (X 1-based: X[b - 1] is the
// divisor).
SlotStart start_slot(const SlotConfig& c, Int b, double* X);

}  // namespace qrorb::flashpoint
