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
#include <span>
#include <string_view>
#include <vector>

#include "props/cubic.h"
#include "props/phase_model.h"
#include "props/phase_slopes.h"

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

// The heat slopes one request evaluated for one phase (with their mole-number slopes), and what
// they were evaluated at. A derivative twin asks for "HMX.DT2" and its family and then, in the
// same property call, for each phase's "CVMX" at the same state and composition: the Cv request
// reads the slopes kept here instead of evaluating them again. Each request drops what the one
// before it kept, and a Cv request reads kept slopes once, only when its mixture, state,
// composition and root are exactly those they were evaluated at.
struct KeptHeat {
  HeatSlopes heat;
  std::vector<const Component*> comps;
  std::vector<double> kij, n;
  double t = 0, p = 0;
  Root which = Root::kLiquid;
  bool zero_composition = false;
  bool valid = false;

  bool matches(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which) const;
};

// The heat slopes the latest named request (TFMAIN_CALPRP) kept, one per phase, for a Cv
// request that follows it.
std::span<KeptHeat> kept_heat();

// Evaluates phase `which` at t (K), p (Pa) and mole numbers n for the names; values[k] receives
// value_count(names[k]) numbers (values may hold more rows than names), the fugacity-coefficient derivatives by mole
// number stored column by column (entry (i, j) = d phi_i / d n_j at i + nc j, from 0). With `keep`, heat slopes
// evaluated with their mole-number slopes are kept there for the Cv request.
void evaluate_names(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                    const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags,
                    KeptHeat* keep = nullptr);

// Heat capacity at constant volume with its derivatives: out = {Cv, dCv/dT, dCv/dP,
// dCv/dn_1 .. dCv/dn_nc}. Reads the first of `kept` that is valid and matches (and marks it
// read), else evaluates.
void evaluate_cv(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                 std::vector<double>& out, EvalFlags& flags, std::span<KeptHeat> kept = {});

}  // namespace qrorb::props
