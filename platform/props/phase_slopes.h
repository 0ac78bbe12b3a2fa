// Volume, enthalpy, entropy and fugacity coefficients of one Peng-Robinson phase with their first
// derivatives by temperature, pressure and mole numbers, in closed form on doubles. Gives the
// same numbers as the template of phase_model.h on the forward-mode type, at a fraction of the
// cost: every derivative is one or two products per component instead of a pass over all the
// directions.
#pragma once

#include <cstddef>
#include <vector>

#include "props/cubic.h"
#include "props/phase_model.h"

namespace qrorb::props {

struct SlopeWants {
  bool entropy = true;    // entropy (else s, s_t, s_p and s_n are left as they are)
  bool phi = false;       // fugacity coefficients
  bool by_moles = false;  // derivatives by mole numbers
};

// Results and the working arrays of one evaluation. A caller that keeps one across calls
// evaluates without allocating once the arrays have reached the component count.
struct PhaseSlopes {
  double z = 0, v = 0, h = 0, s = 0;
  double v_t = 0, v_p = 0, h_t = 0, h_p = 0, s_t = 0, s_p = 0;  // d/dT, d/dP
  std::vector<double> v_n, h_n, s_n;                             // d/dn_j (when asked)
  std::vector<double> phi, phi_t, phi_p;                         // (when asked)
  std::vector<double> phi_n;  // d phi_i / d n_j at i + nc j (when both asked)

  struct Work {
    std::vector<double> x, sign, s, ts, b, psi, chi, hig, s0, cpig, gx, bi_b, e, s2a, mean;
  } work;
};

void evaluate_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                     const SlopeWants& wants, PhaseSlopes& out, EvalFlags& flags);

}  // namespace qrorb::props
