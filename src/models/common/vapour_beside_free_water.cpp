#include "models/common/vapour_beside_free_water.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qrorb::models {

namespace {

// Whether the liquid and vapour roots at fractions comp are one: the same fugacity coefficient of
// every component it holds (a mixture past its critical state has a single root).
bool one_root(const std::vector<qr_int>& opt, const std::vector<qr_int>& ids, const std::vector<double>& comp,
              double t, double p) {
  const double total = std::accumulate(comp.begin(), comp.end(), 0.0);
  if (!(total > 0.0)) return false;
  SlotState l, v;
  l.comp = comp;
  for (double& c : l.comp) c /= total;
  v.comp = l.comp;
  if (!slot_states(opt, ids, t, p, l, v)) return false;
  for (std::size_t i = 0; i < comp.size(); ++i)
    if (comp[i] > 0.0 && !(std::abs(l.fugc[i] - v.fugc[i]) <= 1e-9 * std::abs(v.fugc[i]))) return false;
  return true;
}

// Whether the trial fractions, normalised, are the vapour's: the substitution's trivial end.
bool copies(const std::vector<double>& trial, const std::vector<double>& vapour) {
  const double total = std::accumulate(trial.begin(), trial.end(), 0.0);
  if (!(total > 0.0)) return false;
  for (std::size_t i = 0; i < trial.size(); ++i)
    if (!(std::abs(trial[i] / total - vapour[i]) <= 1e-6)) return false;
  return true;
}

}  // namespace

std::optional<VapourBesideFreeWater> vapour_beside_free_water(const std::vector<qr_int>& thermo_opt,
                                                              const std::vector<qr_int>& ids,
                                                              const std::vector<double>& z, std::size_t water,
                                                              double t, double p, double water_vp, bool fw_vle,
                                                              bool water_in_liquid,
                                                              const std::vector<double>& flash_liquid,
                                                              bool flash_past_share) {
  const std::size_t nc = ids.size();
  if (nc < 2 || water >= nc || z.size() != nc || flash_liquid.size() != nc || !(p > 0.0) || !(water_vp > 0.0))
    return std::nullopt;
  const double zw = z[water];
  if (!(zw > 0.0 && zw < 1.0)) return std::nullopt;
  if (!(water_in_liquid && flash_past_share) && !one_root(thermo_opt, ids, flash_liquid, t, p)) return std::nullopt;
  // The vapour holds the water its vapour pressure gives it (over its water coefficient under the
  // corrected equilibrium), or all of it where that is more than the feed holds, and every other
  // component in the feed's shares.
  std::vector<double> vapour(nc);
  double rw = water_vp / p;
  auto vapour_at = [&](double ratio) {
    const double yw = std::min(ratio, zw);
    for (std::size_t i = 0; i < nc; ++i) vapour[i] = i == water ? yw : z[i] * (1.0 - yw) / (1.0 - zw);
  };
  vapour_at(rw);
  for (int it = 0; fw_vle; ++it) {
    if (it == 100) return std::nullopt;
    SlotState l, v;
    l.comp = v.comp = vapour;
    if (!slot_states(thermo_opt, ids, t, p, l, v) || !(v.fugc[water] > 0.0)) return std::nullopt;
    const double next = water_vp / (p * v.fugc[water]);
    const bool settled = std::abs(next - rw) < 1e-12;
    rw = next;
    vapour_at(rw);
    if (settled) break;
  }
  if (rw == 1.0) return std::nullopt;
  // The trial liquid in equilibrium with that vapour as a one-phase block's absent phase
  // (models/common/absent_phase.h): water-free, or from pure water where the liquid takes water
  // (the vapour's copy is no trial of its own). The liquid is absent only where it sums below 1.
  std::optional<AbsentPhase> trial;
  if (water_in_liquid) {
    std::vector<double> pure_water(nc, 0.0);
    pure_water[water] = 1.0;
    trial = absent_phase(thermo_opt, ids, vapour, false, pure_water, t, p);
    if (trial && copies(trial->l.comp, vapour)) return std::nullopt;
  } else {
    std::vector<bool> water_only(nc, false);
    water_only[water] = true;
    trial = absent_phase(thermo_opt, ids, vapour, false, vapour, t, p, water_only);
  }
  if (!trial || !trial->settled || !(trial->sum < 1.0)) return std::nullopt;
  const double lsum = trial->sum;
  VapourBesideFreeWater out;
  out.v = trial->v, out.l = trial->l;
  // The water rows: the cap from the vapour's water ratio; free water where the feed holds more
  // water than the vapour can, else its fraction extended below 0 as far as the vapour's water
  // equilibrium puts it (the feed's water over the ratio, less 1).
  out.cap = (1.0 - zw) / (1.0 - rw);
  const bool free = rw < zw;
  out.vapour = free ? out.cap : 1.0;
  out.water = free ? 1.0 - out.cap : 0.0;
  out.wfrac = free ? out.water : zw / rw - 1.0;
  out.vfrac = out.vapour + 1.0 - lsum;
  return out;
}

}  // namespace qrorb::models
