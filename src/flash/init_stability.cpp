#include "flash/init_stability.h"

#include <algorithm>
#include <cmath>

#include "flash/init_common.h"

namespace qrorb::flashinit {
namespace {

constexpr int kMaxTrialSteps = 100;
constexpr double kStationary = 1e-10;  // largest change of ln W between steps at a stationary point
constexpr double kTrivial = 1e-4;      // sum of (ln W_i / z_i)^2 below which the trial is the feed
constexpr double kUnstable = -1e-8;    // tangent-plane distance that proves a split lowers the energy
constexpr double kSameRoot = 1e-9;     // relative difference of the roots' Gibbs energies below which they are one

// Which root a phase takes: the liquid's or the vapour's where they differ, else either.
enum class Root { either, liquid, vapour };

// ln phi of composition w at its root of lower Gibbs energy, and which root that is.
std::vector<double> log_phi(const StabilityCall& c, const std::vector<double>& w, std::int64_t& err, Root& root) {
  const auto n = static_cast<std::size_t>(c.nc);
  std::vector<double> phi1(n), phi2(n), k(n);
  Record r1{}, r2{};
  thermo(c.opt, c.phase, c.nc, c.list, w.data(), w.data(), c.t, c.p, r1.data(), r2.data(), phi1.data(), phi2.data(),
         k.data(), err);
  double g1 = 0.0, g2 = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(w[i] > 0.0 && phi1[i] > 0.0 && phi2[i] > 0.0)) continue;
    g1 += w[i] * std::log(phi1[i]);
    g2 += w[i] * std::log(phi2[i]);
  }
  const std::vector<double>& phi = g2 < g1 ? phi2 : phi1;
  root = std::abs(g2 - g1) <= kSameRoot * std::max(1.0, std::abs(g1)) ? Root::either
         : g2 < g1                                                    ? Root::vapour
                                                                      : Root::liquid;
  std::vector<double> ln(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) ln[i] = phi[i] > 0.0 ? std::log(phi[i]) : 0.0;
  return ln;
}

}  // namespace

Stability test_stability(const StabilityCall& c, const std::vector<double>& z, const std::vector<TrialPhase>& trials,
                         std::int64_t& err) {
  const auto n = static_cast<std::size_t>(c.nc);
  Stability found;
  std::int64_t e = 0;
  Root feed_root = Root::either;
  const std::vector<double> feed = log_phi(c, z, e, feed_root);
  // d_i = ln z_i + ln phi_i(z): the tangent plane of the feed's Gibbs energy.
  std::vector<double> d(n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    if (z[i] > 0.0) d[i] = std::log(z[i]) + feed[i];
  // The trial and the feed as the two phases of a split.
  auto split_k = [&](const std::vector<double>& ln, bool liquid) {
    std::vector<double> k(n);
    for (std::size_t i = 0; i < n; ++i) k[i] = std::exp(liquid ? ln[i] - feed[i] : feed[i] - ln[i]);
    return k;
  };
  for (const TrialPhase& trial : trials) {
    std::vector<double> w(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
      if (z[i] > 0.0 && trial.k[i] > 0.0) w[i] = trial.liquid ? z[i] / trial.k[i] : z[i] * trial.k[i];
    for (int step = 0; step < kMaxTrialSteps && e == 0; ++step) {
      Root trial_root = Root::either;
      const std::vector<double> ln = log_phi(c, w, e, trial_root);
      if (e != 0) break;
      // A trial on the feed's own root (two liquids, or two vapours) is a split the vapour and
      // liquid of this flash cannot hold: the feed would take the other phase's slot and root,
      // where it has neither that phase's properties nor a lower Gibbs energy.
      const bool same_root = feed_root != Root::either && trial_root == feed_root;
      double tm = 1.0, change = 0.0, off_feed = 0.0;
      std::vector<double> next(n, 0.0);
      for (std::size_t i = 0; i < n; ++i) {
        if (!(w[i] > 0.0)) continue;
        tm += w[i] * (std::log(w[i]) + ln[i] - d[i] - 1.0);
        next[i] = std::exp(d[i] - ln[i]);
        change = std::max(change, std::abs(std::log(next[i] / w[i])));
        off_feed += std::pow(std::log(next[i] / z[i]), 2);
      }
      if (tm < kUnstable && same_root) break;
      if (tm < kUnstable) {
        found.unstable = true, found.incipient = false, found.liquid = trial.liquid;
        found.k = split_k(ln, trial.liquid);
        err += e;
        return found;
      }
      w = next;
      if (off_feed < kTrivial) break;
      if (change < kStationary) {
        // The first stationary point apart from the feed is the phase it would form.
        if (!found.incipient && !same_root)
          found.incipient = true, found.liquid = trial.liquid, found.k = split_k(ln, trial.liquid);
        break;
      }
    }
  }
  err += e;
  if (e != 0) found = Stability{};
  return found;
}

}  // namespace qrorb::flashinit
