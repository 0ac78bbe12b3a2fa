// Whether a feed is stable as one phase: the tangent-plane test by successive substitution on
// trial phases (Michelsen), which the initialisation flash runs before it settles on an answer
// of one phase or on the feed's own composition twice.
#pragma once

#include <cstdint>
#include <vector>

namespace qrorb::flashinit {

// The property call of the test: the flash's option record (fugacity coefficients asked), phase
// code, components and state, the temperature and pressure in the record's units.
struct StabilityCall {
  const std::int64_t* opt = nullptr;
  std::int64_t phase = 0, nc = 0;
  const std::int64_t* list = nullptr;
  double t = 0.0, p = 0.0;
};

// Where a trial phase starts: K-values against the feed, the trial being z / K (a liquid) or z K
// (a vapour).
struct TrialPhase {
  std::vector<double> k;
  bool liquid = true;
};

// What the test finds: a split that lowers the feed's Gibbs energy (`unstable`), or a stable feed
// with the phase it would form first (`incipient`: a trial that ends at a stationary point apart
// from the feed, of distance 0 or more), or neither (every trial falls back on the feed). Only a
// trial on the other root than the feed's counts (where the feed's roots differ): a second
// liquid beside a liquid is no vapour-liquid split. `k`
// holds the K-values (liquid over vapour fugacity coefficients) of the trial and the feed as the
// two phases, `liquid` whether the trial is the liquid.
struct Stability {
  bool unstable = false, incipient = false, liquid = true;
  std::vector<double> k;
};

// Runs the trials in order until one proves the feed unstable. Each phase, feed and trial, takes
// the root of lower Gibbs energy. Errors of the property calls add to err (nothing found then).
Stability test_stability(const StabilityCall& c, const std::vector<double>& z, const std::vector<TrialPhase>& trials,
                         std::int64_t& err);

}  // namespace qrorb::flashinit
