#include "kit/stream_properties.h"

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

}  // namespace qrorb::kit
