// Whether a feed is stable as one phase: the tangent-plane test by successive substitution on
// trial phases (Michelsen), which the initialisation flash runs before it settles on an answer
// of one phase or on the feed's own composition twice.
#pragma once

#include <cstdint>
#include <optional>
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

// K-values (liquid over vapour fugacity coefficients) of a split of feed z that lowers its Gibbs
// energy, from the first trial whose tangent-plane distance falls below 0; none where every
// trial ends at a stationary point of distance 0 or more, or at the feed itself. Each phase,
// feed and trial, takes the root of lower Gibbs energy. Errors of the property calls add to err
// (none is returned then).
std::optional<std::vector<double>> unstable_split(const StabilityCall& c, const std::vector<double>& z,
                                                  const std::vector<TrialPhase>& trials, std::int64_t& err);

}  // namespace qrorb::flashinit
