#include "flash/init_stability.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flash/init_common.h"
#include "flash/wilson_k.h"
#include "qrorb/option_words.h"

namespace qrorb::flashinit {
namespace {

constexpr int kMaxTrialSteps = 100;
constexpr double kStationary = 1e-10;  // largest change of ln W between steps at a stationary point
constexpr double kTrivial = 1e-4;      // sum of (ln W_i / z_i)^2 below which the trial is the feed
constexpr double kUnstable = -1e-8;    // tangent-plane distance that proves a split lowers the energy
constexpr double kSameRoot = 1e-9;     // relative difference of the roots' Gibbs energies below which they are one

// Which root a phase takes: the liquid's or the vapour's where they differ, else either.
enum class Root { either, liquid, vapour };

// ln phi of composition w at both roots from one property call (0 where phi is not above 0), and
// each root's Gibbs energy of mixing's fugacity part, sum w ln phi, which tells them apart.
struct Roots {
  std::vector<double> liquid, vapour;
  double g_liquid = 0.0, g_vapour = 0.0;
  bool one() const { return std::abs(g_vapour - g_liquid) <= kSameRoot * std::max(1.0, std::abs(g_liquid)); }
  Root lower() const { return one() ? Root::either : g_vapour < g_liquid ? Root::vapour : Root::liquid; }
};

Roots roots(const StabilityCall& c, const std::vector<double>& w, std::int64_t& err) {
  const auto n = static_cast<std::size_t>(c.nc);
  std::vector<double> phi1(n), phi2(n), k(n);
  Record r1{}, r2{};
  thermo(c.opt, c.phase, c.nc, c.list, w.data(), w.data(), c.t, c.p, r1.data(), r2.data(), phi1.data(), phi2.data(),
         k.data(), err);
  Roots r;
  r.liquid.assign(n, 0.0), r.vapour.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (phi1[i] > 0.0) r.liquid[i] = std::log(phi1[i]);
    if (phi2[i] > 0.0) r.vapour[i] = std::log(phi2[i]);
    if (!(w[i] > 0.0 && phi1[i] > 0.0 && phi2[i] > 0.0)) continue;
    r.g_liquid += w[i] * r.liquid[i];
    r.g_vapour += w[i] * r.vapour[i];
  }
  return r;
}

// ln phi of composition w at its root of lower Gibbs energy, and which root that is.
std::vector<double> log_phi(const StabilityCall& c, const std::vector<double>& w, std::int64_t& err, Root& root) {
  Roots r = roots(c, w, err);
  root = r.lower();
  return r.g_vapour < r.g_liquid ? std::move(r.vapour) : std::move(r.liquid);
}

// The standard trial vapours of a liquid x: Wilson's vapour x K and liquid x / K, and each of its
// components nearly pure (0.9, the rest shared evenly among its other components).
std::vector<std::vector<double>> standard_trials(const StabilityCall& c, const std::vector<double>& x,
                                                 std::int64_t& err) {
  const std::size_t n = x.size();
  const double tr = to_internal(c.opt, THERMO_OPT_TEMP_UNIT, "R", c.t, err),
               pa = to_internal(c.opt, THERMO_OPT_PRES_UNIT, "PSIA", c.p, err);
  const std::vector<double> k = wilson_k(c.list, n, tr, pa);
  std::vector<double> vapour(n, 0.0), liquid(n, 0.0);
  std::size_t present = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(x[i] > 0.0)) continue;
    ++present;
    vapour[i] = x[i] * k[i];
    liquid[i] = k[i] > 0.0 ? x[i] / k[i] : 0.0;
  }
  std::vector<std::vector<double>> trials{normalised(vapour), normalised(liquid)};
  for (std::size_t j = 0; j < n && present > 1; ++j) {
    if (!(x[j] > 0.0)) continue;
    std::vector<double> rich(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
      if (x[i] > 0.0) rich[i] = i == j ? 0.9 : 0.1 / static_cast<double>(present - 1);
    trials.push_back(rich);
  }
  return trials;
}

}  // namespace

std::vector<double> normalised(std::vector<double> w) {
  double sum = 0.0;
  for (double v : w) sum += v;
  if (sum > 0.0)
    for (double& v : w) v /= sum;
  return w;
}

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

double split_gibbs_change(const StabilityCall& c, const std::vector<double>& z, const std::vector<double>& x,
                          const std::vector<double>& phi_x, const std::vector<double>& y,
                          const std::vector<double>& phi_y, double v, std::int64_t& err) {
  std::int64_t e = 0;
  Root root = Root::either;
  const std::vector<double> feed = log_phi(c, z, e, root);
  err += e;
  // Each phase's part: sum w (ln w + ln phi), over the components it holds.
  auto part = [](const std::vector<double>& w, auto ln_phi) {
    double g = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i)
      if (w[i] > 0.0) g += w[i] * (std::log(w[i]) + ln_phi(i));
    return g;
  };
  const double g_feed = part(z, [&](std::size_t i) { return feed[i]; });
  const double g_x = part(x, [&](std::size_t i) { return phi_x[i] > 0.0 ? std::log(phi_x[i]) : 0.0; });
  const double g_y = part(y, [&](std::size_t i) { return phi_y[i] > 0.0 ? std::log(phi_y[i]) : 0.0; });
  return v * g_y + (1.0 - v) * g_x - g_feed;
}

bool vapour_root_apart(const StabilityCall& c, const std::vector<double>& w, std::int64_t& err) {
  std::int64_t e = 0;
  const Roots r = roots(c, w, e);
  err += e;
  return e == 0 && !r.one();
}

std::optional<IncipientVapour> incipient_vapour(const StabilityCall& c, const std::vector<double>& x,
                                                std::int64_t& err) {
  const auto n = static_cast<std::size_t>(c.nc);
  if (x.size() != n) return std::nullopt;
  std::int64_t e = 0;
  const Roots liquid = roots(c, x, e);
  // d_i = ln x_i + ln phi_i(x): the tangent plane of the liquid's Gibbs energy.
  std::vector<double> d(n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] > 0.0) d[i] = std::log(x[i]) + liquid.liquid[i];
  std::optional<IncipientVapour> best;
  for (std::vector<double> w : standard_trials(c, x, e)) {
    for (int step = 0; step < kMaxTrialSteps && e == 0; ++step) {
      const Roots r = roots(c, normalised(w), e);
      if (e != 0) break;
      // W_i = exp(d_i - ln phi_i(W)) at the vapour root; at a stationary point the distance is
      // 1 - sum W.
      double change = 0.0, off_liquid = 0.0, sum = 0.0;
      std::vector<double> next(n, 0.0);
      for (std::size_t i = 0; i < n; ++i) {
        if (!(x[i] > 0.0 && w[i] > 0.0)) continue;
        next[i] = std::exp(d[i] - r.vapour[i]);
        change = std::max(change, std::abs(std::log(next[i] / w[i])));
        off_liquid += std::pow(std::log(next[i] / x[i]), 2);
        sum += next[i];
      }
      if (!std::isfinite(sum) || !(sum > 0.0)) break;
      w = std::move(next);
      // A trial on the liquid's own root that reaches the liquid is the liquid twice.
      if (r.one() && off_liquid < kTrivial) break;
      if (change < kStationary) {
        if (!r.one() && (!best || 1.0 - sum < best->distance)) best = IncipientVapour{normalised(w), 1.0 - sum};
        break;
      }
    }
  }
  err += e;
  if (e != 0) return std::nullopt;
  return best;
}

}  // namespace qrorb::flashinit
