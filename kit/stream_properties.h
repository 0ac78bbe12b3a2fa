// A stream's properties at its state from an instance's property options, as a host fills a
// stream it is given: one phase's molar enthalpy and volume, and those of a stream of mixed
// phase, split by the host's isothermal flash (kit/tp_flash.h). Temperatures, pressures and the
// results are in the units of the options' words.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Two words of a property record, counted from 0 (1 the molar volume, 2 the molar enthalpy, 4 the
// molar entropy), in the order wanted.
struct RecordWords {
  int first = 2, second = 1;
};
inline constexpr RecordWords kEnthalpyVolume{2, 1};
inline constexpr RecordWords kEnthalpyEntropy{2, 4};

// Those words of one phase's record (code 1 vapour, -1 liquid) of composition z at t and p, at the
// property level the options hold.
std::pair<double, double> phase_words(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                      const std::vector<double>& z, double t, double p, RecordWords words, Int& err);

// The same of a stream of mixed phase: the flash at t and p splits it, and each phase's values
// weigh by its share (a feed the flash finds one phase is that phase). A flash that does not
// converge counts one error.
std::pair<double, double> flashed_words(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                        const std::vector<double>& z, double t, double p, RecordWords words,
                                        Int& err);

// Molar enthalpy and volume of one phase, and of a stream of mixed phase (as above).
std::pair<double, double> phase_properties(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                           const std::vector<double>& z, double t, double p, Int& err);
std::pair<double, double> flashed_properties(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, double t, double p, Int& err);

// The temperature at which that stream, at p, has molar enthalpy h: an adiabatic change of its
// pressure (a valve's drop) keeps its enthalpy and moves its temperature. The enthalpy rises with
// the temperature, so the root is bracketed by steps out from t, above absolute zero, and halved
// down to a millionth of it; none where no bracket is found or the property calls fail at t or
// inside the bracket.
std::optional<double> temperature_at_enthalpy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                              const std::vector<double>& z, double h, double t, double p);

// Absolute zero in the temperature unit of the options' word 3.
double absolute_zero(const std::vector<Int>& thermo_opt);

// The same search for any molar enthalpy that rises with the temperature: enthalpy(t, err) at t,
// counting its errors in err, tried only above `lowest` (absolute zero in its unit: the property
// calls give values below it without an error, and values that no longer rise). The steps out
// double from 25 degrees while the enthalpy stays on one side of h; a step that would reach
// `lowest` is cut to half the way there, and a step whose call fails is halved, so a root between
// the last good temperature and a failing one or absolute zero is still bracketed.
std::optional<double> temperature_where(const std::function<double(double, Int&)>& enthalpy, double h, double t,
                                        double lowest);

// The same search's last bracket: the temperatures either side of the root, lo below hi no further
// apart than `tolerance` times hi (at least 1 degree's worth), and the values the call gives at
// each. Where the value jumps across h (one component boiling at one temperature, a one-phase
// call switching its root), the bracket closes on the jump and its values stay apart.
struct TemperatureBracket {
  double lo = 0.0, hi = 0.0, below = 0.0, above = 0.0;
};
std::optional<TemperatureBracket> temperature_bracket(const std::function<double(double, Int&)>& enthalpy, double h,
                                                      double t, double lowest, double tolerance);

}  // namespace qrorb::kit
