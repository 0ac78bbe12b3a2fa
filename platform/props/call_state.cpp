#include "props/call_state.h"

#include <cmath>

#include "props/loaded_set.h"

namespace qrorb::props {

bool mixture_of(const std::int64_t* ids, std::size_t nc, Mixture& mix) {
  if (nc == 0 || ids == nullptr) return false;
  const auto& set = loaded_set();
  mix.comps.resize(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    mix.comps[i] = loaded_component(ids[i]);
    if (mix.comps[i] == nullptr) return false;
  }
  mix.kij.clear();
  if (!set.kij.empty()) {
    const std::size_t n = set.comps.size();
    bool any = false;
    mix.kij.assign(nc * nc, 0.0);
    for (std::size_t i = 0; i < nc; ++i)
      for (std::size_t j = 0; j < nc; ++j) {
        const double k = set.kij[static_cast<std::size_t>(ids[i] - 1) * n + static_cast<std::size_t>(ids[j] - 1)];
        mix.kij[i * nc + j] = k;
        any |= k != 0.0;
      }
    if (!any) mix.kij.clear();
  }
  return true;
}

bool clamp_state(double& t, double& p) {
  bool moved = false;
  if (!(t >= 10.0) || !std::isfinite(t)) {
    t = std::isfinite(t) && t > 10.0 ? t : 10.0;
    moved = true;
  }
  if (!(p > 0.0) || !std::isfinite(p)) {
    p = std::isfinite(p) && p > 0.0 ? p : 0.01;
    moved = true;
  }
  return moved;
}

}  // namespace qrorb::props
