// The flash block of a stream solved by the host's Newton method from the start the library's
// initialisation flash gives: the initialisation itself, the block's system (its pattern,
// residuals, twin Jacobian and the labels of its description entries), the state read back from a
// solution, and the report of a solved state with its closures and balances from fresh property
// calls.
#pragma once

#include <string>
#include <vector>

#include "flash_block_model.h"
#include "qrorb/host_solver.hpp"

namespace qrorb::run {

// What the initialisation flash is asked (KAV_FLASHINI's specification arguments).
struct FlashRequest {
  double flow = 0.0, t = 0.0, p = 0.0;
  std::vector<double> z;
  qr_int water = 0;  // WATER_INDEX
  qr_int spec_type = -1, spec_free = 1;
  double spec_value = 0.0;
};

// KAV_FLASHINI on phase code 0 with the option record and component list of `s` (names and
// units kept): every slot of the block at the initialisation's estimate. Errors add to ierr.
// Its boxes go to `unit`.
FlashState flash_estimate(FlashState s, const FlashRequest& r, qr_int& ierr, qr_int unit = kMsgUnit);

// The block's Newton system: pattern, residuals, twin Jacobian, variable and row labels.
host::NewtonSystem block_system(const BlockModel& m);

// The variables a specification holds, and what they are in words: the feed's flow and
// composition always; with them the temperature and pressure (isothermal, and an entropy
// specification, which the block has no variable for), or the pressure (bubble and dew points,
// which hold VFRAC at 0 and 1), or the variable not adjusted (a vapour fraction, molar volume or
// enthalpy held at its value). The values held are set in x.
struct Held {
  std::vector<bool> fixed;
  std::string what;
};
Held held_by(const BlockModel& m, const FlashRequest& r, std::vector<double>& x);

// The block solved from x with the variables of `fixed` held, quietly, to a scaled norm of 1e-12:
// x holds the solution when the result says converged, its start values otherwise.
host::NewtonResult solve_held(const BlockModel& m, const std::vector<bool>& fixed, std::vector<double>& x);

// The state of the block at x.
FlashState solved_state(const BlockModel& m, const std::vector<double>& x);

// Each phase's mole fractions summed: vapour, liquid and, with free water, the water slot's one.
std::string closures_text(const FlashState& s);

// Whether the two slots hold different roots of the equation of state (their molar volumes
// differ): two phases, even where K = 1 for every component (a pure component at its
// saturation, a mixture at an azeotrope).
bool two_roots(const FlashState& s);

// Whether the two slots hold one phase: K = 1 for every component and one root in both slots
// (the trivial solution, which meets the split's equations at any vapour fraction).
bool one_phase(const FlashState& s);

// The vapour and liquid flows of a state, or the one phase's flow where the slots hold the
// trivial solution (its split means nothing).
std::string flows_text(const FlashState& s);

// The lines printed under a phase split: what a VFRAC outside 0..1 means, and the trivial
// solution said as such; empty when neither applies.
std::string phase_split_notes(const FlashState& s);

// The solved state and its balances from the variables and fresh property calls: components,
// energy and equilibrium over every phase the block has (free water included). Returns the
// errors the property calls counted.
int report_solved_block(const FlashState& s);

}  // namespace qrorb::run
