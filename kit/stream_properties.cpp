/*
 * Gets enthalpy, volume or entropy of a stream from the property call, and inverts enthalpy for
 * temperature. phase_words does the single-phase call; flashed_words runs the flash first and
 * combines phase_words of each phase. temperature_at_enthalpy wraps that in a function of
 * temperature for temperature_where, which takes the middle of the bracket temperature_bracket
 * finds. The search needs values that rise with temperature, since it picks its direction from the
 * sign of the first gap.
 */
#include "kit/stream_properties.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "flash/wilson_k.h"
#include "kit/tp_flash.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

std::pair<double, double> phase_words(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                      const std::vector<double>& z, double t, double p, RecordWords words, Int& err) {
  const Int nc = static_cast<Int>(ids.size());
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi1(ids.size()), phi2(ids.size()),
      k(ids.size());
  double dx = 0;
  KAV_THERMO(thermo_opt.data(), &code, &nc, ids.data(), z.data(), z.data(), &t, &p, res1.data(), res2.data(),
             phi1.data(), phi2.data(), k.data(), &dx, &err);
  // The call fills two records; the vapour's words are read from the second, those of other codes
  // from the first.
  const std::vector<double>& r = code == 1 ? res2 : res1;
  return {r[static_cast<std::size_t>(words.first)], r[static_cast<std::size_t>(words.second)]};
}

std::pair<double, double> flashed_words(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                        const std::vector<double>& z, double t, double p, RecordWords words,
                                        Int& err) {
  const TpSplit s = tp_flash(thermo_opt, ids, z, t, p, err);
  if (!s.converged) ++err;
  // A nonzero phase doubles as the property code for the whole feed; only at 0 are the split's y
  // and x used. The error counted above does not stop the calculation, so callers must check err.
  if (s.phase != 0) return phase_words(thermo_opt, s.phase, ids, z, t, p, words, err);
  const auto [v1, v2] = phase_words(thermo_opt, 1, ids, s.y, t, p, words, err);
  const auto [l1, l2] = phase_words(thermo_opt, -1, ids, s.x, t, p, words, err);
  // Molar values weigh by moles: a vapour fraction of 0.25 with 100 for vapour and 20 for liquid
  // gives 40.
  return {s.vfrac * v1 + (1.0 - s.vfrac) * l1, s.vfrac * v2 + (1.0 - s.vfrac) * l2};
}

std::pair<double, double> phase_properties(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                           const std::vector<double>& z, double t, double p, Int& err) {
  return phase_words(thermo_opt, code, ids, z, t, p, kEnthalpyVolume, err);
}

std::pair<double, double> flashed_properties(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, double t, double p, Int& err) {
  return flashed_words(thermo_opt, ids, z, t, p, kEnthalpyVolume, err);
}

std::optional<double> temperature_at_enthalpy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                              const std::vector<double>& z, double h, double t, double p) {
  // The flash is repeated at each trial temperature, so the phase may change along the search.
  return temperature_where(
      [&](double at, Int& err) { return flashed_properties(thermo_opt, ids, z, at, p, err).first; }, h, t,
      absolute_zero(thermo_opt));
}

double absolute_zero(const std::vector<Int>& thermo_opt) {
  Int err = 0;
  // Zero is the same point on the Rankine and Kelvin scales; in Fahrenheit this gives -459.67.
  return flashinit::from_internal(thermo_opt.data(), THERMO_OPT_TEMP_UNIT, "R", 0.0, err);
}

std::optional<double> temperature_where(const std::function<double(double, Int&)>& enthalpy, double h, double t,
                                        double lowest) {
  const auto b = temperature_bracket(enthalpy, h, t, lowest, 1e-6);
  if (!b) return std::nullopt;
  // The ends are equal when t itself was the root; otherwise the middle is off by at most half the
  // bracket's width.
  return b->lo == b->hi ? b->lo : 0.5 * (b->lo + b->hi);
}

std::optional<TemperatureBracket> temperature_bracket(const std::function<double(double, Int&)>& enthalpy, double h,
                                                      double t, double lowest, double tolerance) {
  // The gap to h at a temperature, or NaN where the call fails there.
  auto gap = [&](double at) {
    // Counted afresh for each trial, so a failed temperature does not spoil the ones tried after
    // it.
    Int err = 0;
    const double g = enthalpy(at, err) - h;
    return err == 0 ? g : NAN;
  };
  if (!(t > lowest)) return std::nullopt;
  const double start = gap(t);
  if (!std::isfinite(start)) return std::nullopt;
  if (start == 0.0) return TemperatureBracket{t, t, h, h};
  const bool rise = start < 0.0;  // the root lies above t
  // Out from t until the gap changes sign: at most 12 doublings of the step (2^12 x 25 degrees
  // away) and, between them, halvings down to a millionth of the temperature.
  double near = t, far = t, near_gap = start, far_gap = start, step = 25.0;
  // near is the last good point on the starting side, far the last good point tried. Heating from
  // 100 tries 125, 175, then 275. Failed calls do not count as doublings; the step limit below
  // ends a run of them.
  for (int doubled = 0; doubled < 12 && (far_gap < 0.0) == rise;) {
    // Half the distance left keeps a cooling step above lowest: with lowest 0, a step of 50 from
    // 75 is cut to 37.5.
    if (!rise) step = std::min(step, 0.5 * (near - lowest));
    if (step <= 1e-6 * std::max(1.0, std::fabs(near))) return std::nullopt;
    const double at = rise ? near + step : near - step;
    const double g = gap(at);
    if (!std::isfinite(g)) {
      step *= 0.5;
      continue;
    }
    far = at, far_gap = g;
    if ((far_gap < 0.0) == rise) near = far, near_gap = far_gap, step *= 2.0, ++doubled;
  }
  if ((far_gap < 0.0) == rise) return std::nullopt;
  TemperatureBracket b{std::min(near, far), std::max(near, far), 0.0, 0.0};
  // The gaps are reordered by temperature, since far is the upper end when heating and the lower
  // one when cooling.
  double lo_gap = rise ? near_gap : far_gap, hi_gap = rise ? far_gap : near_gap;
  while (b.hi - b.lo > tolerance * std::max(1.0, std::fabs(b.hi))) {
    const double mid = 0.5 * (b.lo + b.hi);
    const double g = gap(mid);
    if (!std::isfinite(g)) return std::nullopt;
    // A gap of exactly 0 goes to the upper end, so below stays under h and above is at least h. A
    // 25 degree bracket near 500 takes about 16 halvings at a tolerance of 1e-6.
    if (g < 0.0)
      b.lo = mid, lo_gap = g;
    else
      b.hi = mid, hi_gap = g;
  }
  b.below = h + lo_gap, b.above = h + hi_gap;
  return b;
}

}  // namespace qrorb::kit
