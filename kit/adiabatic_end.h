// Where an adiabatic change of pressure at an efficiency leaves a stream: the ideal (isentropic)
// end at the outlet's pressure and the actual end, whose enthalpy change is a share of the ideal
// one (the efficiency in an expansion, its inverse in a compression). A start that knows a
// machine's inlet, outlet pressure and efficiency starts its outlet there: a stream whose water
// condenses on the way is held far warmer by the heat it gives than a gas's expansion would leave
// it, and a liquid leaves a compression barely warmer than it came.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Molar enthalpy and entropy of feed z (of ids) at t and p as `code` gives it (1 the vapour, -1
// the liquid, 0 split by the host's flash there, each phase weighed by its share); errors of the
// calls, and a flash that does not converge, add to err.
std::pair<double, double> stream_enthalpy_entropy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                                  const std::vector<double>& z, Int code, double t, double p,
                                                  Int& err);

struct AdiabaticEnd {
  double t_ideal = 0.0, h_ideal = 0.0;  // the isentropic end
  double t = 0.0, h = 0.0;              // the actual end
};

// The ends for feed z (of ids) leaving at p_out as `code` gives it (as above), from an inlet of molar enthalpy h_in
// and entropy s_in; temperatures, pressures and property values in the units of thermo_opt's words, the searches
// starting from t_guess. None where a property call fails or no temperature brackets the inlet's entropy or the
// actual enthalpy; where a one-phase call jumps across the value (its root switching), the temperature of the jump,
// which meets neither side.
std::optional<AdiabaticEnd> adiabatic_end(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, Int code, double h_in, double s_in,
                                          double p_out, double share, double t_guess);

}  // namespace qrorb::kit
