// Volume, enthalpy, entropy and fugacity coefficients of one Peng-Robinson phase with their first
// derivatives by temperature, pressure and mole numbers, in closed form. On doubles it gives the
// same numbers as the template of phase_model.h on the forward-mode type, at a fraction of the
// cost: every derivative is one or two products per component instead of a pass over all the
// directions. On Dual2<double> (T and P carrying their own slopes) the same closed forms also
// give their exact T and P slopes, hence the second derivatives the heat capacities need.
#pragma once

#include <cstddef>
#include <vector>

#include "props/cubic.h"
#include "props/dual2.h"
#include "props/phase_model.h"

namespace qrorb::props {

struct SlopeWants {
  bool entropy = true;           // entropy (else s, s_t, s_p and s_n are left as they are)
  bool phi = false;              // fugacity coefficients
  bool by_moles = false;         // derivatives by mole numbers
  bool entropy_by_moles = true;  // with entropy and by_moles: the entropy's too (else s_n is left empty)
};

// Results and the working arrays of one evaluation. A caller that keeps one across calls
// evaluates without allocating once the arrays have reached the component count.
template <class S>
struct BasicPhaseSlopes {
  S z{}, v{}, h{}, s{};
  S v_t{}, v_p{}, h_t{}, h_p{}, s_t{}, s_p{};  // d/dT, d/dP
  std::vector<S> v_n, h_n, s_n;                // d/dn_j (when asked)
  std::vector<S> phi, phi_t, phi_p;            // (when asked)
  std::vector<S> phi_n;                        // d phi_i / d n_j at i + nc j (when both asked)

  struct RootSlope {
    S u, z, l, zb;  // slopes of the cubic's excess, Z, ln((Z + c1 B)/(Z + c2 B)) and ln u
  };
  struct Work {
    std::vector<double> x, sign, b, lnx, bi_b;  // lnx: ln x_i (0 for a vanished component), with the entropy
    std::vector<S> s, ts, psi, chi, hig, s0, cpig, gx, ak_a, e, e_t, s2a, mean, coef_x, common_x;
    std::vector<RootSlope> rx;  // by each mole fraction taken as free
  } work;
};

using PhaseSlopes = BasicPhaseSlopes<double>;

void evaluate_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                     const SlopeWants& wants, PhaseSlopes& out, EvalFlags& flags);

// The same closed forms with T and P carrying unit slopes: every result S = (value, d/dT, d/dP).
void evaluate_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                     const SlopeWants& wants, BasicPhaseSlopes<Dual2<double>>& out, EvalFlags& flags);

// The heat capacities of one phase with their first derivatives: Cp = dH/dT and
// Cv = Cp + T (dV/dT)^2 / (dV/dP), each as {value, d/dT, d/dP} and d/dn_j (when by_moles).
struct HeatSlopes {
  double cp = 0, cp_t = 0, cp_p = 0, cv = 0, cv_t = 0, cv_p = 0;
  std::vector<double> cp_n, cv_n;
  BasicPhaseSlopes<Dual2<double>> work;
};

void evaluate_heat_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                          bool by_moles, HeatSlopes& out, EvalFlags& flags);

}  // namespace qrorb::props
