#include "kit/boiling_split.h"

#include <algorithm>
#include <cmath>

#include "kit/stream_properties.h"

namespace qrorb::kit {

std::optional<BoilingSplit> boiling_split(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, double h, double t_start, double p,
                                          const HeldEnthalpy& held) {
  if (ids.size() != 1 || z.size() != 1 || !(z[0] > 0.0) || !std::isfinite(h) || !(p > 0.0)) return std::nullopt;
  auto as_held = [&](double at, double own, Int& err) { return held ? held(at, own, err) : own; };
  const auto b = temperature_bracket(
      [&](double at, Int& err) { return as_held(at, flashed_properties(thermo_opt, ids, z, at, p, err).first, err); },
      h, t_start, absolute_zero(thermo_opt), 1e-9);
  // A bracket closed on a continuous enthalpy holds h within the slope over a ten-millionth of a
  // degree; one closed on the boiling point holds the heat of vaporisation between its ends.
  if (!b || !(b->above - b->below > 1e-6 * std::max(1.0, std::fabs(h)))) return std::nullopt;
  BoilingSplit s;
  s.t = 0.5 * (b->lo + b->hi);
  s.liquid.comp = s.vapour.comp = {1.0};
  if (!models::slot_states(thermo_opt, ids, s.t, p, s.liquid, s.vapour)) return std::nullopt;
  Int err = 0;
  const double liquid = as_held(s.t, s.liquid.enth, err), vapour = as_held(s.t, s.vapour.enth, err);
  const double heat = vapour - liquid;
  if (err != 0 || !(heat > 0.0)) return std::nullopt;
  s.vfrac = (h - liquid) / heat;
  if (!(s.vfrac > 0.0 && s.vfrac < 1.0)) return std::nullopt;
  return s;
}

}  // namespace qrorb::kit
