// The vapour fraction of a mixture at a temperature and pressure: an isothermal two-phase flash
// of the Peng-Robinson stand-in (fugacity coefficients of both roots), with the fraction's
// derivatives by T, P and each amount from the converged flash by implicit differentiation.
#pragma once

#include <vector>

#include "props/cubic.h"
#include "props/phase_model.h"

namespace qrorb::props::user {

struct Fraction {
  double v = 0, t = 0, p = 0;  // vapour fraction, d/dT, d/dP
  std::vector<double> n;       // d/dn_j (the fraction of degree 0 in the amounts)
};

// False when the flash does not converge. A single phase has fraction 0 or 1 and no slopes.
bool vapour_fraction(const Mixture& mix, double t, double p, const std::vector<double>& n, Fraction& out,
                     EvalFlags& flags);

}  // namespace qrorb::props::user
