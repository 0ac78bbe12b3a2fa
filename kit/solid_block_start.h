// The start of a stream's solid block from the stream's state, as the block's rows make it: the
// solid's share of the stream (the sum of the mole fractions of its components), its molar flow,
// the stream's temperature and pressure, its fractions of those components, and its molar
// enthalpy and volume from the property call of the solid (code -4) at that state. A host starting
// a stream and a model starting its own outlet fill the block alike.
#pragma once

#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

struct SolidBlockState {
  double frac = 0.0, flow = 0.0, t = 0.0, p = 0.0, h = 0.0, v = 0.0;
  std::vector<double> x;  // by the solid's components
  Int errors = 0;         // of the property call

  // A stream's molar enthalpy (or volume) from its fluid's, with the solid's blended in at its share
  // as the block's rows blend them.
  double blend_h(double fluid) const { return (1.0 - frac) * fluid + frac * h; }
  double blend_v(double fluid) const { return (1.0 - frac) * fluid + frac * v; }
};

// The block of the solid components solid_ids in a stream of components ids at fractions z, molar
// flow, t and p (in the units of the property options); frac 0 (and nothing else set) where the
// stream holds none of them.
SolidBlockState solid_block_state(const std::vector<Int>& thermo_opt, const std::vector<Int>& solid_ids,
                                  const std::vector<Int>& ids, const std::vector<double>& z, double flow, double t,
                                  double p);

}  // namespace qrorb::kit
