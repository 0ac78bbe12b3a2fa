#include "kit/vapour_beside_free_water_start.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "models/common/absent_phase.h"
#include "models/common/vapour_beside_free_water.h"

namespace qrorb::kit {

bool vapour_beside_free_water_start(const std::vector<Int>& thermo_options, const FlashFeed& feed,
                                    bool water_in_liquid, InitialisationFlash& f) {
  if (feed.water < 1 || !(f.vfrac > 0.0) || !(feed.flow > 0.0)) return false;
  // Only a flash liquid on the vapour's one root is replaced (the rule's split past the share is
  // not asked for): a hydrocarbon liquid of a root of its own past its dew point (propane and
  // n-butane with free water at 100 F and 66 psia) is the trial phase its rows hold already, where
  // the water-rich trial would copy the free water.
  const auto s = models::vapour_beside_free_water(thermo_options, feed.ids, feed.z,
                                                  static_cast<std::size_t>(feed.water - 1), feed.t, feed.p, f.wvp,
                                                  false, water_in_liquid, f.liquid.comp, false);
  if (!s) return false;
  for (auto [slot, state] : {std::pair<FlashSlot*, const models::SlotState*>{&f.liquid, &s->l}, {&f.vapour, &s->v}}) {
    slot->comp = state->comp, slot->fugc = state->fugc;
    slot->enth = state->enth, slot->mvol = state->mvol, slot->sum = 1.0;
  }
  f.vfrac = s->vfrac, f.mvapf = s->cap, f.wfrac = s->wfrac;
  f.vapour.mole = s->vapour * feed.flow, f.liquid.mole = 0.0, f.wmole = s->water * feed.flow;
  f.h = s->vapour * s->v.enth + s->water * f.wenth;
  f.v = s->vapour * s->v.mvol + s->water * f.wmvol;
  return true;
}

}  // namespace qrorb::kit
