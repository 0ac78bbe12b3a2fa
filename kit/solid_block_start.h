// The start of a stream's solid block from the stream's state, as the block's rows make it: the
// solid's share of the stream (the sum of the mole fractions of its components), its molar flow,
// the stream's temperature and pressure, its fractions of those components, and its molar
// enthalpy and volume from the property call of the solid (code -4) at that state. A host starting
// a stream and a model starting its own outlet fill the block alike.
#pragma once

#include <utility>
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

// The fluid a stream of components ids at fractions z carries beside the solid of components
// solid_ids, as a flash block of the stream takes it: the flow's share that is no solid (1 less the
// solid's), and the fractions by ids of what is left, the solid's components 0 and the rest
// normalised over that share. The block holds every component the solid names out of both fluid
// phases and splits the rest: a start flashing the whole stream would count the solid's
// components in the fluid as well. The whole stream where it holds none of the solid; a share of 0
// and fractions of 0 where the solid takes it all (the fluid's fractions summing to no more than
// flashent::kNoFluidLeft). The rows' property call of that fluid takes the same split
// (flashent/solid_takes.h).
struct FluidPart {
  double share = 1.0;
  std::vector<double> z;  // by ids
};
FluidPart fluid_without_solid(const std::vector<Int>& solid_ids, const std::vector<Int>& ids,
                              const std::vector<double>& z);

// Where a model's variables hold the stream a solid block starts from, and the block itself
// (1-based positions in the model's variable vector).
struct SolidStartStream {
  Int mole = 0, temp = 0, pres = 0, comp = 0;  // comp: the first of the stream's fractions
};
struct SolidBlockPositions {
  Int frac = 0, mole = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0, sum = 0;
};

// A model's start of its solid block from its stream of components ids in x: the block's share,
// flow, temperature, pressure, enthalpy, volume, fractions and their sum appended to out as
// (position, value), where the block's rows make them from the stream. Nothing where the stream's
// pressure is not positive, it holds none of the solid or the solid's property call fails; no
// position outside x and no value that is not finite.
void start_solid_block(const std::vector<double>& x, const std::vector<Int>& thermo_opt,
                       const std::vector<Int>& solid_ids, const std::vector<Int>& ids, const SolidStartStream& from,
                       const SolidBlockPositions& block, std::vector<std::pair<Int, double>>& out);

}  // namespace qrorb::kit
