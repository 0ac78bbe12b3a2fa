// The values of the user-property library's property names at one state of one phase, with
// their partial derivatives. Each property is intensive: taken as a function of unnormalised
// amounts it is of degree 0, so its derivative by amount j at normalised amounts is exactly
// what a caller chaining through the normalisation needs.
#pragma once

#include <string_view>
#include <vector>

#include "props/cubic.h"
#include "props/phase_model.h"

namespace qrorb::props::user {

struct Partials {
  double v = 0, t = 0, p = 0, f = 0;  // value, d/dT, d/dP, d/d(flow)
  std::vector<double> n;              // d/dn_j, one per component
};

// Evaluates the property `name` (upper case) of phase `which` at t (K), p (Pa), amounts n and
// flow f, in SI units: VMX m3/kmol, HMX J/kmol, CPMX and CVMX J/kmol K, RHOMX kg/m3, MWMX
// kg/kmol, MOLEFLOW the flow itself; VFRAC and LFRAC the vapour and liquid fractions of the
// mixture's two-phase flash (whatever `which`). False for a name not evaluated here (the solid
// fraction, BETA and the distillation points), not known, or a flash that does not converge.
bool evaluate(std::string_view name, const Mixture& mix, double t, double p, const std::vector<double>& n, double f,
              Root which, Partials& out, EvalFlags& flags);

}  // namespace qrorb::props::user
