// A one-phase stream beside its solid substream, as a model's rows blend it: the stream's molar
// enthalpy and volume are the fluid's at (1 - solid share) and the solid's at its share, the fluid
// the one the solid leaves (its components at 0, the rest over their sum), as a flash block of the
// stream splits it. Called at the stream's whole composition the fluid would count the solid's
// components twice, in the fluid and in the solid.
#pragma once

#include <string>
#include <vector>

#include "kit/instance.h"
#include "support/instance_harness.h"

namespace qrorb::test {

struct SolidBlendCase {
  std::string stream;  // the stream's label prefix: "IN." of "IN.T"
  std::string solid;   // its solid block's: "SOLID." of "SOLID.FRAC"
  std::string side;    // whose property options the stream takes ("" the instance's)
  std::vector<std::string> names;   // the stream's components as its labels name them ("X(NAME)")
  std::vector<kit::Int> ids;        // their identifiers
  std::vector<double> z;            // the stream's fractions
  std::vector<kit::Int> solid_ids;  // the solid's components
  kit::Int phase = -1;              // the stream's one-phase code
  double t = 0.0, p = 0.0;
};

// Sets the stream of state x at the case's state, its solid block the solid there (its share,
// flow, state, fractions, enthalpy and volume) and its enthalpy and volume the blend of the fluid
// the solid leaves with the solid. Expects exactly one enthalpy row and one volume row of the
// stream (a slope of 1 in its enthalpy or volume, and one in its temperature), each holding there,
// with the fluid's value less the solid's as its slope in the solid's share; and the model's rows
// and twin to count no error there.
void expect_blend_of_the_fluid_left(kit::Instance& m, const SolidBlendCase& k, LabelledState& x);

}  // namespace qrorb::test
