#include "kit/tp_flash.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "flash/wilson_k.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"

namespace qrorb::kit {
namespace {

constexpr int kMaxSubstitutions = 500;
constexpr double kKTolerance = 1e-10;  // largest change of ln K between substitutions
constexpr double kTrivialLnK = 1e-5;   // K within this of 1 for every component: one phase

// Where a component may go: the property calls give the vapour the list's components up to the
// last distributing one and the liquid those from the first distributing one on.
enum class Side { both, vapour_only, liquid_only };

std::vector<Side> sides_of(const std::vector<Int>& opt, std::size_t n) {
  thermo::ListRange comp{}, dist{};
  thermo::list_ranges(opt.data(), static_cast<std::int64_t>(n), comp, dist);
  std::vector<Side> side(n, Side::both);
  for (std::size_t i = 0; i < n; ++i) {
    const auto pos = static_cast<std::int64_t>(i) + 1;
    if (pos < dist.first) side[i] = Side::vapour_only;
    else if (pos > dist.last) side[i] = Side::liquid_only;
  }
  return side;
}

// The option record of the flash's property calls: fugacity coefficients asked for.
std::vector<Int> fugacity_options(const std::vector<Int>& opt) {
  std::vector<Int> w = opt;
  Int& level = w[static_cast<std::size_t>(THERMO_OPT_LEVEL - 1)];
  if (level < 4) level = level == 3 ? 5 : 4;
  w[static_cast<std::size_t>(THERMO_OPT_FUGACITY - 1)] = 1;
  return w;
}

// value in the unit of the record's word n in unit `to`, and back.
double in_unit(const std::vector<Int>& opt, int n, const char* to, double value, Int& err) {
  return flashinit::to_internal(opt.data(), n, to, value, err);
}
double from_unit(const std::vector<Int>& opt, int n, const char* from, double value, Int& err) {
  return flashinit::from_internal(opt.data(), n, from, value, err);
}

// Wilson's K-values at t (R) and p (PSIA).
std::vector<double> wilson_k(const std::vector<Int>& ids, double t, double p) {
  return flashinit::wilson_k(ids.data(), ids.size(), t, p);
}

// The Rachford-Rice function at vapour fraction beta and its derivative; a component only one
// phase takes is wholly in it (K infinite or 0).
double rachford_rice(const std::vector<double>& z, const std::vector<double>& k, const std::vector<Side>& side,
                     double beta, double& df) {
  double f = 0.0;
  df = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (z[i] == 0.0) continue;
    if (side[i] == Side::vapour_only) {
      f += z[i] / beta, df -= z[i] / (beta * beta);
    } else if (side[i] == Side::liquid_only) {
      f -= z[i] / (1.0 - beta), df -= z[i] / ((1.0 - beta) * (1.0 - beta));
    } else {
      const double d = 1.0 + beta * (k[i] - 1.0);
      f += z[i] * (k[i] - 1.0) / d, df -= z[i] * (k[i] - 1.0) * (k[i] - 1.0) / (d * d);
    }
  }
  return f;
}

// The root in (0, 1) of the Rachford-Rice function, which falls from f(0) > 0 to f(1) < 0:
// Newton steps kept inside a shrinking bracket.
double vapour_fraction(const std::vector<double>& z, const std::vector<double>& k, const std::vector<Side>& side) {
  double lo = 0.0, hi = 1.0, beta = 0.5;
  for (int it = 0; it < 200 && hi - lo > 1e-15; ++it) {
    double df = 0.0;
    const double f = rachford_rice(z, k, side, beta, df);
    if (f > 0.0) lo = beta;
    else hi = beta;
    const double next = df < 0.0 ? beta - f / df : 0.5 * (lo + hi);
    beta = next > lo && next < hi ? next : 0.5 * (lo + hi);
  }
  return beta;
}

void normalise(std::vector<double>& v) {
  const double s = std::accumulate(v.begin(), v.end(), 0.0);
  if (s > 0.0)
    for (double& e : v) e /= s;
}

// The phases the K-values give the feed: two phases where the Rachford-Rice function changes
// sign in (0, 1); else the feed as one phase and the phase it would form first. A feed holding a
// component of the vapour only (of the liquid only) is never all liquid (all vapour). The function
// at 0 counts a component of the liquid only as -z (at 1 one of the vapour only as +z): a feed
// whose function is at or below 0 at 0 is all liquid, one whose function is at or above 0 at 1 all
// vapour.
void split_by(const std::vector<double>& z, const std::vector<double>& k, const std::vector<Side>& side, TpSplit& s) {
  const std::size_t n = z.size();
  double g0 = 0.0, g1 = 0.0;
  bool vapour_only = false, liquid_only = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (z[i] == 0.0) continue;
    if (side[i] == Side::vapour_only) vapour_only = true, g1 += z[i];
    else if (side[i] == Side::liquid_only) liquid_only = true, g0 -= z[i];
    else g0 += z[i] * (k[i] - 1.0), g1 += z[i] * (1.0 - 1.0 / k[i]);
  }
  if (!vapour_only && g0 <= 0.0) {
    s.vfrac = 0.0, s.x = z;
    for (std::size_t i = 0; i < n; ++i) s.y[i] = side[i] == Side::both ? z[i] * k[i] : 0.0;
  } else if (!liquid_only && g1 >= 0.0) {
    s.vfrac = 1.0, s.y = z;
    for (std::size_t i = 0; i < n; ++i) s.x[i] = side[i] == Side::both && z[i] > 0.0 ? z[i] / k[i] : 0.0;
  } else {
    s.vfrac = vapour_fraction(z, k, side);
    for (std::size_t i = 0; i < n; ++i) {
      if (side[i] == Side::vapour_only) {
        s.x[i] = 0.0, s.y[i] = z[i] / s.vfrac;
      } else if (side[i] == Side::liquid_only) {
        s.x[i] = z[i] / (1.0 - s.vfrac), s.y[i] = 0.0;
      } else {
        s.x[i] = z[i] / (1.0 + s.vfrac * (k[i] - 1.0));
        s.y[i] = k[i] * s.x[i];
      }
    }
  }
  normalise(s.x), normalise(s.y);
}

// The largest |ln K| of the feed's components both phases take; infinite when the feed holds a
// component only one phase takes (its K is 0 or infinite).
double largest_ln_k(const std::vector<double>& z, const std::vector<double>& k, const std::vector<Side>& side) {
  double largest = 0.0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (z[i] <= 0.0) continue;
    if (side[i] != Side::both) return HUGE_VAL;
    largest = std::max(largest, std::abs(std::log(k[i])));
  }
  return largest;
}

// Liquid (phi1) and vapour (phi2) fugacity coefficients of x and y at t (R) and p (PSIA).
void fugacities(const std::vector<Int>& opt, const std::vector<Int>& ids, const std::vector<double>& x,
                const std::vector<double>& y, double t, double p, std::vector<double>& phi1,
                std::vector<double>& phi2, Int& err) {
  const Int code = 0, nc = static_cast<Int>(ids.size());
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), k(ids.size());
  double dx = 0.0;
  Int e = 0;
  KAV_ATHERMO(opt.data(), &code, &nc, ids.data(), x.data(), y.data(), &t, &p, r1.data(), r2.data(), phi1.data(),
              phi2.data(), k.data(), &dx, &e);
  err += e;
}

}  // namespace

bool wilson_temperature(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids, const std::vector<double>& z,
                        double p, double v, double& t, Int& err) {
  const double pa = in_unit(thermo_opt, THERMO_OPT_PRES_UNIT, "PSIA", p, err);
  double tc_low = HUGE_VAL, tc_high = 0.0;
  for (const Int id : ids) {
    const double tc = KAV_CRITPROP[2][static_cast<std::size_t>(id - 1)];
    if (tc > 0.0) tc_low = std::min(tc_low, tc), tc_high = std::max(tc_high, tc);
  }
  if (!(tc_high > 0.0) || !(pa > 0.0)) return false;
  // Wilson's K-values run from 0 far below the lowest critical temperature to their largest far
  // above the highest, and the Rachford-Rice function (every component distributing) rises with
  // each of them: bisection on ln T between those ends.
  const std::vector<Side> every(ids.size(), Side::both);
  auto f = [&](double tr) {
    double df = 0.0;
    return rachford_rice(z, wilson_k(ids, tr, pa), every, v, df);
  };
  double lo = std::log(0.02 * tc_low), hi = std::log(50.0 * tc_high);
  if (!(f(std::exp(lo)) < 0.0) || !(f(std::exp(hi)) > 0.0)) return false;
  for (int it = 0; it < 200 && hi - lo > 1e-12; ++it) {
    const double mid = 0.5 * (lo + hi);
    (f(std::exp(mid)) < 0.0 ? lo : hi) = mid;
  }
  t = from_unit(thermo_opt, THERMO_OPT_TEMP_UNIT, "R", std::exp(0.5 * (lo + hi)), err);
  return true;
}

TpSplit tp_flash(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids, const std::vector<double>& feed,
                 double t, double p, Int& err) {
  const std::size_t n = ids.size();
  std::vector<double> z = feed;
  normalise(z);
  const std::vector<Int> opt = fugacity_options(thermo_opt);
  const double tr = in_unit(thermo_opt, THERMO_OPT_TEMP_UNIT, "R", t, err),
               pa = in_unit(thermo_opt, THERMO_OPT_PRES_UNIT, "PSIA", p, err);
  const std::vector<Side> side = sides_of(thermo_opt, n);
  TpSplit s;
  s.x.assign(n, 0.0), s.y.assign(n, 0.0);
  std::vector<double> k = wilson_k(ids, tr, pa), phi1(n), phi2(n);
  for (int it = 0; it < kMaxSubstitutions && !s.converged; ++it) {
    split_by(z, k, side, s);
    fugacities(opt, ids, s.x, s.y, tr, pa, phi1, phi2, err);
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      if (side[i] != Side::both) continue;
      const double next = phi2[i] > 0.0 && phi1[i] > 0.0 ? phi1[i] / phi2[i] : k[i];
      change = std::max(change, std::abs(std::log(next / k[i])));
      k[i] = next;
    }
    // K-values that reach 1 have found the trivial solution, the feed as one phase: near a
    // critical point the substitution approaches it too slowly to meet the tolerance.
    s.converged = change < kKTolerance || largest_ln_k(z, k, side) < kTrivialLnK;
  }
  split_by(z, k, side, s);
  const bool apart = largest_ln_k(z, k, side) > kTrivialLnK;
  if (s.vfrac > 0.0 && s.vfrac < 1.0 && apart) return s;
  const double split_side = s.vfrac;
  const std::vector<double> first_x = s.x, first_y = s.y;

  // One phase: the phase of a component only one phase takes, else the feed's root of lower Gibbs
  // energy, or the side the end tests fell on when the property system has one root there.
  fugacities(opt, ids, z, z, tr, pa, phi1, phi2, err);
  double gl = 0.0, gv = 0.0;
  bool vapour_only = false, liquid_only = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (z[i] <= 0.0) continue;
    vapour_only = vapour_only || side[i] == Side::vapour_only;
    liquid_only = liquid_only || side[i] == Side::liquid_only;
    if (phi1[i] > 0.0 && phi2[i] > 0.0) gl += z[i] * std::log(phi1[i]), gv += z[i] * std::log(phi2[i]);
  }
  const bool vapour = vapour_only   ? true
                      : liquid_only ? false
                      : std::abs(gl - gv) > 1e-9 ? gv < gl
                                                 : s.vfrac >= 1.0;
  s.phase = vapour ? 1 : -1;
  s.vfrac = vapour ? 1.0 : 0.0;
  s.x = z, s.y = z;
  if (apart && split_side == s.vfrac) s.incipient = vapour ? first_x : first_y;
  return s;
}

}  // namespace qrorb::kit
