// Whether a feed is stable as one phase: the tangent-plane test by successive substitution on
// trial phases (Michelsen), which the initialisation flash runs before it settles on an answer
// of one phase or on the feed's own composition twice; and the vapour a liquid would form on a
// root of its own, where a start's vapour has fallen on the liquid's root.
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

// Amounts w scaled to fractions summing to 1 (unchanged where they sum to nothing).
std::vector<double> normalised(std::vector<double> w);

// Runs the trials in order until one proves the feed unstable. Each phase, feed and trial, takes
// the root of lower Gibbs energy. Errors of the property calls add to err (nothing found then).
Stability test_stability(const StabilityCall& c, const std::vector<double>& z, const std::vector<TrialPhase>& trials,
                         std::int64_t& err);

// The change of the Gibbs energy over RT, per mole of feed z, when z splits into fraction v of
// phase y and 1 - v of phase x, with the phases' fugacity coefficients phi_y and phi_x as the
// property call gave them at the split, against the feed at its root of lower Gibbs energy. A
// split in equilibrium lowers it (below 0); one whose phases lie on one root of a feed that
// forms no second phase there cannot. Errors of the property call add to err.
double split_gibbs_change(const StabilityCall& c, const std::vector<double>& z, const std::vector<double>& x,
                          const std::vector<double>& phi_x, const std::vector<double>& y,
                          const std::vector<double>& phi_y, double v, std::int64_t& err);

// Whether the property call gives composition w (fractions summing to 1) a vapour root apart from
// its liquid root: where it does not, a vapour of that composition is the liquid twice (the same
// molar volume and fugacity coefficients), and equilibrium rows between the two hold for any split.
bool vapour_root_apart(const StabilityCall& c, const std::vector<double>& w, std::int64_t& err);

// The vapour a liquid of composition x would form: the stationary points of the tangent-plane
// distance from x (at its liquid root) of trial vapours at their vapour root, from the standard
// trials (Wilson's vapour x K and liquid x / K, and each component of x nearly pure), kept where
// the trial's vapour root lies apart from its liquid root; of those the one of least distance.
// `y` holds its fractions (summing to 1) and `distance` 1 less the sum of the stationary point's
// amounts (above 0: the liquid is stable and the vapour incipient; below 0: it would split). None
// where every trial falls onto the liquid's root or the property calls count errors (added to err).
struct IncipientVapour {
  std::vector<double> y;
  double distance = 0.0;
};
std::optional<IncipientVapour> incipient_vapour(const StabilityCall& c, const std::vector<double>& x,
                                                std::int64_t& err);

}  // namespace qrorb::flashinit
