// One component boils at one temperature at a given pressure. There its flash splits nothing
// (either phase alone meets the equilibrium rows), and an enthalpy between its liquid's and its
// vapour's is held by the share of the way from the one to the other: a liquid given above its
// boiling point (a metastable liquid, a stream statement's phase) that a flashed outlet takes at
// its enthalpy leaves there, two phases at that temperature. A flash at any other temperature
// puts the whole feed in one phase, thousands of Btu/lbmol off the enthalpy the outlet's rows hold,
// and a block started so took its steps down the vapour's root until it met the liquid's.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kit/instance.h"
#include "models/common/absent_phase.h"

namespace qrorb::kit {

// The boiling point (t, in the units of the options' word 3) and the vapour fraction there that
// holds molar enthalpy h, with each phase's state at the feed's composition (fractions, fugacity
// coefficients, molar enthalpy and volume). None for a feed of more than one component, where the
// enthalpy h lies on neither side of a jump of the flashed enthalpy (no boiling point between the
// phases' enthalpies), or where the property calls count errors. The search for the jump starts at
// t_start, at pressure p. Where h is no enthalpy of the component's own (a solid's beside it, which
// the rows take at the block's temperature), `held` gives the enthalpy h is at temperature t from
// the component's there (adding to the error count where it cannot): the jump is sought on it and
// the split holds h by it.
struct BoilingSplit {
  double t = 0.0, vfrac = 0.0;
  models::SlotState liquid, vapour;
};
using HeldEnthalpy = std::function<double(double t, double own, Int& err)>;
std::optional<BoilingSplit> boiling_split(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, double h, double t_start, double p,
                                          const HeldEnthalpy& held = {});

}  // namespace qrorb::kit
