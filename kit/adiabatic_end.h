// Where an adiabatic change of pressure at an efficiency leaves a stream: the ideal (isentropic)
// end at the outlet's pressure and the actual end, whose enthalpy change is a share of the ideal
// one (the efficiency in an expansion, its inverse in a compression). A start that knows a
// machine's inlet, outlet pressure and efficiency starts its outlet there: a stream whose water
// condenses on the way is held far warmer by the heat it gives than a gas's expansion would leave
// it, and a liquid leaves a compression barely warmer than it came.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "kit/instance.h"
#include "models/common/flash_block_start.h"

namespace qrorb::kit {

// Molar enthalpy and entropy of feed z (of ids) at t and p as `code` gives it (1 the vapour, -1
// the liquid, 0 split by the host's flash there, each phase weighed by its share); errors of the
// calls, and a flash that does not converge, add to err.
std::pair<double, double> stream_enthalpy_entropy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                                  const std::vector<double>& z, Int code, double t, double p,
                                                  Int& err);

// Molar enthalpy (`spec` 3) or entropy (5) of feed z (of ids) at t and p as the library's flash
// with free water splits it (the free-water index and word, the property options and the message
// unit of f): a stream whose water leaves as free water. Errors of the flash, and a value that is
// not finite, add to err.
double free_water_flash_property(const models::FlashStartOptions& f, const std::vector<Int>& ids,
                                 const std::vector<double>& z, double t, double p, Int spec, Int& err);

// A molar property of the outlet at temperature t (at its pressure), counting errors in err; it
// rises with the temperature.
using PropertyAt = std::function<double(double t, Int& err)>;

// One end: its temperature and molar enthalpy and, where the property searched jumps across its
// value there (one component boiling at one temperature, a one-phase call switching its root),
// the share of the jump below the value: the vapour fraction that meets it between the liquid's
// and the vapour's values where a component boils. The enthalpy of such an end is the sides'
// weighed by that share, not that of either side.
struct EndState {
  double t = 0.0, h = 0.0;
  std::optional<double> split;
};

struct AdiabaticEnd {
  EndState ideal;   // the isentropic end
  EndState actual;  // the end after the share of the ideal change
};

// The ideal end: where the outlet's entropy is s_in, searched from t_guess above `lowest`
// (absolute zero in the temperature unit). None where a property call fails or no temperature
// brackets it.
std::optional<EndState> isentropic_end(const PropertyAt& enthalpy, const PropertyAt& entropy, double lowest,
                                       double s_in, double t_guess);

// The end where the outlet's molar enthalpy is h, searched from t_guess (as above).
std::optional<EndState> end_at_enthalpy(const PropertyAt& enthalpy, double lowest, double h, double t_guess);

// Both ends from an inlet of molar enthalpy h_in and entropy s_in, the actual end's enthalpy
// change `share` times the ideal end's; none where either is not found.
std::optional<AdiabaticEnd> adiabatic_end(const PropertyAt& enthalpy, const PropertyAt& entropy, double lowest,
                                          double h_in, double s_in, double share, double t_guess);

// The same for feed z (of ids) leaving at p_out as `code` gives it (as stream_enthalpy_entropy);
// temperatures, pressures and property values in the units of thermo_opt's words.
std::optional<AdiabaticEnd> adiabatic_end(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, Int code, double h_in, double s_in,
                                          double p_out, double share, double t_guess);

}  // namespace qrorb::kit
