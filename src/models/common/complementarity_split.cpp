/*
 * Splits a flash's extended vapour fraction into a bounded fraction and nonnegative slacks.
 * Without free water it returns early, leaving the water fields at 0; otherwise the water's
 * fraction and sum come first, since its slack and then VFRACX depend on them.
 */
#include "models/common/complementarity_split.h"

#include <algorithm>

namespace qrorb::models {

ComplementaritySplit complementarity_split(double extended, double vapour_sum, double liquid_sum,
                                           const std::optional<FreeWaterBeside>& water) {
  const bool water_free = water && water->share > 0.0;
  const double top = water_free ? std::max(1.0 - water->share, 0.0) : 1.0;
  ComplementaritySplit s;
  s.slackv = std::max(-extended, 0.0), s.slackl = std::max(extended - top, 0.0);
  s.vfrac = std::clamp(extended, 0.0, top);
  s.vapour_sum = vapour_sum - s.slackv, s.liquid_sum = liquid_sum - s.slackl;
  if (!water) {
    s.vfracx = extended;
    return s;
  }
  const double fugacity = water->vapour_water * water->vapour_water_fugc;
  if (water_free) {
    s.wfrac = water->share, s.water_comp = 1.0, s.water_fugc = fugacity;
  } else {
    s.water_fugc = water->pure_fugc;
    s.water_comp = water->pure_fugc > 0.0 ? fugacity / water->pure_fugc : 0.0;
    // Water past saturation: its fraction held at the vapour's sum, its slack at 0.
    if (s.water_comp > vapour_sum && vapour_sum > 0.0)
      s.water_comp = vapour_sum, s.water_fugc = fugacity / vapour_sum;
  }
  s.water_sum = water_free ? vapour_sum : s.water_comp;
  // Adding slackv back restores the vapour sum passed in.
  s.slackw = water_free ? 0.0 : std::max(s.vapour_sum + s.slackv - s.water_sum, 0.0);
  // With no water free, extended = 1.1 gives slackl = 0.1; if slackw is 0.04, VFRACX is 1 - 0 +
  // 0.04 = 1.04.
  s.vfracx = s.vfrac - s.slackv + std::min(s.slackl, s.slackw);
  return s;
}

}  // namespace qrorb::models
