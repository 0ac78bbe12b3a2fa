// How far the column's trays are from phase equilibrium, from fresh property calls at each tray's
// state, as the column's report prints it. Each component the trays distribute has its liquid
// and vapour fugacities compared; on the free-water draw tray water is kept out of the
// hydrocarbon liquid, and where free water stands there its vapour meets the free water as the
// tray's rows state it (its partial pressure, or with FREE WATER VLE its fugacity, against the
// water's K value times the pressure). Trays of efficiency ranges are not at equilibrium by
// design and are left out.
#include <algorithm>
#include <cmath>
#include <utility>

#include "column/column_instance.h"
#include "kit/balances.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

EquilibriumGap ColumnInstance::equilibrium_gap(const double* x, Int& errors) {
  auto X = [&](Int k) { return x[at(k - 1)]; };
  EquilibriumGap g;
  const std::vector<column::ListStates> states = tray_states();
  const column::Range d = distributing();
  g.partial = d.first > 1 || d.last < nc_;
  const Int water_tray = w_.wdraws.empty() ? 0 : w_.wdraws.front();
  auto worse = [&](double gap, Int tray, Int component, bool against_free_water) {
    if (!(gap <= g.worst))
      g.worst = gap, g.tray = tray, g.component = component, g.against_free_water = against_free_water;
  };
  for (Int n = 1; n <= ntray_; ++n) {
    if (states[at(n - 1)].e != 0 || states[at(n - 1)].a != 0) {
      g.every = false;
      continue;
    }
    ++g.compared;
    const Int v = vapour_flow(n), l = liquid_flow(n);
    std::vector<double> xl(x + l + 3, x + l + 3 + nc_), y(x + v + 3, x + v + 3 + nc_), k(at(nc_));
    double t = X(v + 1), p = X(v + 2), dx = 0;
    KAV_THERMO(opt_.data(), &phase_, &nc_, ids_.data(), xl.data(), y.data(), &t, &p, r1_.data(), r2_.data(),
               phi1_.data(), phi2_.data(), k.data(), &dx, &errors);
    const bool free_water_tray = n == water_tray && water_ >= 1;
    // Each component's fugacity is a part of the tray's: one the tray does not hold (no feed
    // brings it) is compared as the round-off it is.
    auto compared = [&](Int i) { return !(free_water_tray && i == water_); };
    auto fugacities = [&](Int i) {
      return std::pair{xl[at(i - 1)] * phi1_[at(i - 1)], y[at(i - 1)] * phi2_[at(i - 1)]};
    };
    double largest = 0.0;
    for (Int i = d.first; i <= d.last; ++i)
      if (compared(i)) {
        const auto [fl, fv] = fugacities(i);
        largest = std::max({largest, std::abs(fl), std::abs(fv)});
      }
    for (Int i = d.first; i <= d.last; ++i)
      if (compared(i)) {
        const auto [fl, fv] = fugacities(i);
        worse(std::abs(fl - fv) / part_scale(fv, largest), n, i, false);
      }
    if (!free_water_tray) continue;
    const column::TraySlots s = column::tray_slots(v - nc_ - 7, nc_, true, false);
    if (!(X(s.iwat_m + 5) > 0.0)) continue;  // no free water on the tray: its vapour is not saturated
    g.free_water = true;
    // Water's K value as the tray takes it: pure liquid water at the tray's state, capped by its
    // solubility where the property options cap it.
    const Int one = 1, liquid = -1, id = ids_[at(water_ - 1)];
    const double pure = X(s.iwat_m + 4);
    std::vector<double> w1(KAV_THERMO_RES_WORDS), w2(KAV_THERMO_RES_WORDS), wp1(1), wp2(1), kw(1);
    KAV_THERMO(opt_.data(), &liquid, &one, &id, &pure, &pure, &t, &p, w1.data(), w2.data(), wp1.data(), wp2.data(),
               kw.data(), &dx, &errors);
    const double liquid_phi = X(s.l_fugc + water_ - 1);
    KAV_MAXSOL_CHECK(opt_.data(), &t, &liquid_phi, &kw[0], &kw[0]);
    const double vapour = y[at(water_ - 1)] * (gen_opt_[GEN_OPT_FREE_WATER_VLE] == 1 ? phi2_[at(water_ - 1)] : 1.0);
    worse(std::abs(vapour - kw[0]) / std::max(std::abs(kw[0]), 1e-300), n, water_, true);
  }
  return g;
}

}  // namespace qrorb::kit
