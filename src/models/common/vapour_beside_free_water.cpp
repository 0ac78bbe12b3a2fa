#include "models/common/vapour_beside_free_water.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "qrorb/thermo.h"

namespace qrorb::models {

namespace {

// The liquid slot's state at l.comp and the vapour slot's at v.comp (the property call's liquid
// and vapour roots); false where it counts errors.
bool both_slots(const std::vector<qr_int>& opt, const std::vector<qr_int>& ids, double t, double p, SlotState& l,
                SlotState& v) {
  const qr_int code = 0, n = static_cast<qr_int>(ids.size());
  double dx = 0.0;
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), k(ids.size());
  l.fugc.assign(ids.size(), 0.0), v.fugc.assign(ids.size(), 0.0);
  qr_int err = 0;
  KAV_THERMO(opt.data(), &code, &n, ids.data(), l.comp.data(), v.comp.data(), &t, &p, res1.data(), res2.data(),
             l.fugc.data(), v.fugc.data(), k.data(), &dx, &err);
  if (err != 0) return false;
  l.enth = res1[2], l.mvol = res1[1], v.enth = res2[2], v.mvol = res2[1];
  return true;
}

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
  if (!both_slots(opt, ids, t, p, l, v)) return false;
  for (std::size_t i = 0; i < comp.size(); ++i)
    if (comp[i] > 0.0 && !(std::abs(l.fugc[i] - v.fugc[i]) <= 1e-9 * std::abs(v.fugc[i]))) return false;
  return true;
}

}  // namespace

std::optional<VapourBesideFreeWater> vapour_beside_free_water(const std::vector<qr_int>& thermo_opt,
                                                              const std::vector<qr_int>& ids,
                                                              const std::vector<double>& z, std::size_t water,
                                                              double t, double p, double water_vp, bool fw_vle,
                                                              const std::vector<double>& flash_liquid) {
  const std::size_t nc = ids.size();
  if (nc < 2 || water >= nc || z.size() != nc || flash_liquid.size() != nc || !(p > 0.0) || !(water_vp > 0.0))
    return std::nullopt;
  const double zw = z[water];
  if (!(zw > 0.0 && zw < 1.0) || !one_root(thermo_opt, ids, flash_liquid, t, p)) return std::nullopt;
  VapourBesideFreeWater out;
  SlotState &v = out.v, &l = out.l;
  v.comp.assign(nc, 0.0), l.comp.assign(nc, 0.0);
  // The vapour holds the water its vapour pressure gives it (over its water coefficient under the
  // corrected equilibrium), or all of it where that is more than the feed holds, and every other
  // component in the feed's shares; the trial liquid is in equilibrium with it (y phi_v = x phi_l)
  // by successive substitution, water-free.
  double rw = water_vp / p;
  auto vapour_at = [&](double ratio) {
    const double yw = std::min(ratio, zw);
    for (std::size_t i = 0; i < nc; ++i) v.comp[i] = i == water ? yw : z[i] * (1.0 - yw) / (1.0 - zw);
  };
  vapour_at(rw);
  for (std::size_t i = 0; i < nc; ++i) l.comp[i] = i == water ? 0.0 : v.comp[i];
  bool settled = false;
  for (int it = 0; it < 100 && !settled; ++it) {
    if (!both_slots(thermo_opt, ids, t, p, l, v)) return std::nullopt;
    double change = 0.0;
    if (fw_vle) {
      if (!(v.fugc[water] > 0.0)) return std::nullopt;
      const double next = water_vp / (p * v.fugc[water]);
      change = std::abs(next - rw);
      rw = next;
      vapour_at(rw);
    }
    for (std::size_t i = 0; i < nc; ++i) {
      if (i == water) continue;
      if (!(l.fugc[i] > 0.0) || !std::isfinite(v.fugc[i])) return std::nullopt;
      const double next = v.comp[i] * v.fugc[i] / l.fugc[i];
      change = std::max(change, std::abs(next - l.comp[i]));
      l.comp[i] = next;
    }
    settled = change < 1e-12;
  }
  // The liquid is absent only where its trial fractions sum below 1.
  if (!settled || rw == 1.0 || !both_slots(thermo_opt, ids, t, p, l, v)) return std::nullopt;
  const double lsum = std::accumulate(l.comp.begin(), l.comp.end(), 0.0);
  if (!(lsum < 1.0)) return std::nullopt;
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
