// The host's isothermal flash of a stream: its split into vapour and liquid at a given
// temperature and pressure from the fugacity coefficients of the model's property system.
#pragma once

#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

struct TpSplit {
  // Vapour fraction in [0, 1]; 0 or 1 when the stream is one phase.
  double vfrac = 0.0;
  // Liquid and vapour compositions (each the feed's for a stream of one phase).
  std::vector<double> x, y;
  // The phase code of a stream of one phase (-1 liquid, 1 vapour), 0 for two phases.
  Int phase = 0;
  // A stream of one phase: the composition of the phase it would form first (the liquid of a
  // vapour, the vapour of a liquid) at the converged K-values; empty where the K-values reached
  // 1 (no such phase apart from the feed) or the end tests chose the other root.
  std::vector<double> incipient;
  bool converged = false;
};

// Flashes feed z (list order of ids) at t and p, in the units of thermo_opt's words 3 and 4:
// Wilson K-values start successive substitution on K = phi(liquid) / phi(vapour); a feed for
// which the Rachford-Rice function has no root in (0, 1) keeps iterating on the incipient phase
// against the feed, so that the end tests decide stability at the converged K, and a solution
// whose K all reach 1 is one phase (the substitution stops there). A stream of one phase takes the
// root of lower Gibbs energy. Components outside the distributing range of thermo_opt's words 13
// and 14 stay in the one phase the property calls give them: those before it in the vapour,
// those after it in the liquid. Errors of the property calls add to err.
TpSplit tp_flash(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids, const std::vector<double>& z,
                 double t, double p, Int& err);

// Wilson's estimate of the temperature at which feed z splits with vapour fraction v (0 the
// bubble point, 1 the dew point) at p, t and p in the units of thermo_opt's words 3 and 4: the
// root of the Rachford-Rice function on Wilson's K-values, which rises with the temperature.
// False (t unchanged) where it has none: at a pressure where Wilson's K-values stay below 1.
bool wilson_temperature(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids, const std::vector<double>& z,
                        double p, double v, double& t, Int& err);

}  // namespace qrorb::kit
