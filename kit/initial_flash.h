// A flash block's phase slots from its feed, as a host starts a block it is given only the feed
// of: the library's initialisation flash (KAV_FLASHINI, as a model's own start uses it), and the
// water-rich liquid of a block with three phases.
#pragma once

#include <optional>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// One phase slot: flow, state, composition (list order) and fugacity coefficients.
struct FlashSlot {
  double mole = 0.0, temp = 0.0, pres = 0.0, enth = 0.0, mvol = 0.0, sum = 0.0;
  std::vector<double> comp, fugc;
};

struct InitialFlash {
  // The split, extended past the phase boundaries (above 1 for a vapour feed), as the block's is.
  double vfrac = 0.0;
  FlashSlot v, l;
  // With a water component: the free water's flow, which the flash takes out of the liquid.
  double wmole = 0.0;
};

// The initialisation flash of feed z (list order of ids; flow, t and p in the units of thermo_opt's
// words) with the water component at place `water` (1-based; 0: none) as free water. A phase the
// feed lacks takes the composition it would form first. None where the flash counts errors.
std::optional<InitialFlash> initial_flash(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, double flow, double t, double p, Int water);

// Three phases of feed z (list order of ids) at the flash's temperature and pressure, the water at
// place `water` (1-based): successive substitution on the K-values of the vapour and of the
// water-rich liquid against the liquid, from the flash's vapour and liquid and its free water
// with the other components dissolved in it as their fugacities in the liquid give them. Each
// phase with its fugacity coefficients, enthalpy and molar volume; the fractions extended past
// the phase boundaries (below 0 for a phase the feed lacks), the flows clipped to the phases
// present. None where the property calls count errors.
struct ThreePhases {
  FlashSlot v, l, w;
  double vfrac = 0.0, wfrac = 0.0;
};
std::optional<ThreePhases> three_phase_split(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, const InitialFlash& f, Int water);

}  // namespace qrorb::kit
