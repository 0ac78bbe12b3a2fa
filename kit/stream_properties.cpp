#include "kit/stream_properties.h"

#include <algorithm>
#include <cmath>

#include "kit/tp_flash.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

std::pair<double, double> phase_properties(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                           const std::vector<double>& z, double t, double p, Int& err) {
  const Int nc = static_cast<Int>(ids.size());
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi1(ids.size()), phi2(ids.size()),
      k(ids.size());
  double dx = 0;
  KAV_THERMO(thermo_opt.data(), &code, &nc, ids.data(), z.data(), z.data(), &t, &p, res1.data(), res2.data(),
             phi1.data(), phi2.data(), k.data(), &dx, &err);
  const std::vector<double>& r = code == 1 ? res2 : res1;
  return {r[2], r[1]};
}

std::pair<double, double> flashed_properties(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, double t, double p, Int& err) {
  const TpSplit s = tp_flash(thermo_opt, ids, z, t, p, err);
  if (!s.converged) ++err;
  if (s.phase != 0) return phase_properties(thermo_opt, s.phase, ids, z, t, p, err);
  const auto [hv, vv] = phase_properties(thermo_opt, 1, ids, s.y, t, p, err);
  const auto [hl, vl] = phase_properties(thermo_opt, -1, ids, s.x, t, p, err);
  return {s.vfrac * hv + (1.0 - s.vfrac) * hl, s.vfrac * vv + (1.0 - s.vfrac) * vl};
}

std::optional<double> temperature_at_enthalpy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                              const std::vector<double>& z, double h, double t, double p) {
  return temperature_where(
      [&](double at, Int& err) { return flashed_properties(thermo_opt, ids, z, at, p, err).first; }, h, t);
}

std::optional<double> temperature_where(const std::function<double(double, Int&)>& enthalpy, double h, double t) {
  Int err = 0;
  auto gap = [&](double at) { return enthalpy(at, err) - h; };
  const double start = gap(t);
  if (err != 0 || !std::isfinite(start)) return std::nullopt;
  if (start == 0.0) return t;
  // Out from t, doubling the step, until the gap changes sign (at most 2^12 x 25 degrees away).
  const bool rise = start < 0.0;  // the root lies above t
  double near = t, far = t, far_gap = start, step = 25.0;
  for (int i = 0; i < 12 && (far_gap < 0.0) == rise; ++i, step *= 2.0) {
    near = far;
    far += rise ? step : -step;
    far_gap = gap(far);
    if (err != 0 || !std::isfinite(far_gap)) return std::nullopt;
  }
  if ((far_gap < 0.0) == rise) return std::nullopt;
  double lo = std::min(near, far), hi = std::max(near, far);
  while (hi - lo > 1e-6 * std::max(1.0, std::fabs(hi))) {
    const double mid = 0.5 * (lo + hi);
    (gap(mid) < 0.0 ? lo : hi) = mid;
    if (err != 0) return std::nullopt;
  }
  return 0.5 * (lo + hi);
}

}  // namespace qrorb::kit
