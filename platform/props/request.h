// Named property requests: parsing the names and evaluating one phase for a list of names.
//
// Names: "VMX" molar volume (m3/kmol), "HMX" molar enthalpy (J/kmol), "SMX" molar entropy
// (J/kmol K), "PHIMX" fugacity coefficients (one per component), "MUMX" viscosity (N s/m2),
// "KMX" thermal conductivity (W/m K), "SIGMAMX" surface tension (N/m). Each may carry ".DT"
// (d/dT at constant P and mole numbers), ".DP" (d/dP at constant T and mole numbers) or ".DN"
// (d/dn_j at constant T, P and the other mole numbers, one value per component j, the phase
// holding the mole numbers given as its composition). "HMX.DT2", "HMX.DPDT" and "HMX.DNDT" are
// the derivatives of HMX.DT (the heat capacity) by T, P and each mole number.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "props/cubic.h"
#include "props/phase_model.h"

namespace qrorb::props {

enum class Quantity { kVolume, kEnthalpy, kEntropy, kPhi, kViscosity, kConductivity, kSurfaceTension, kCv };
enum class Kind { kValue, kDT, kDP, kDN, kDT2, kDPDT, kDNDT };

struct NameSpec {
  Quantity q = Quantity::kVolume;
  Kind kind = Kind::kValue;
  bool known = false;
};

// Parses a name (blanks and case ignored); known = false for a name the system does not offer.
NameSpec parse_name(std::string_view name);

// Number of result values of a name for nc components.
std::size_t value_count(const NameSpec& spec, std::size_t nc);

// Evaluates phase `which` at t (K), p (Pa) and mole numbers n for the names; values[k] receives
// value_count(names[k]) numbers (values may hold more rows than names), the fugacity-coefficient derivatives by mole number stored
// column by column (entry (i, j) = d phi_i / d n_j at i + nc j, from 0).
void evaluate_names(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                    const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags);

// Heat capacity at constant volume with its derivatives: out = {Cv, dCv/dT, dCv/dP,
// dCv/dn_1 .. dCv/dn_nc}.
void evaluate_cv(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                 std::vector<double>& out, EvalFlags& flags);

}  // namespace qrorb::props
