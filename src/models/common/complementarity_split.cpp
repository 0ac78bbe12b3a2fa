#include "models/common/complementarity_split.h"

#include <algorithm>

namespace qrorb::models {

ComplementaritySplit complementarity_split(double extended, double vapour_sum, double liquid_sum, double water) {
  const bool free_water = water > 0.0;
  const double top = free_water ? std::max(1.0 - water, 0.0) : 1.0;
  ComplementaritySplit s;
  s.slackv = std::max(-extended, 0.0), s.slackl = std::max(extended - top, 0.0);
  s.vfrac = std::clamp(extended, 0.0, top);
  s.vfracx = free_water ? s.vfrac - s.slackv + std::min(s.slackl, s.slackw) : extended;
  s.water_sum = vapour_sum;
  s.vapour_sum = vapour_sum - s.slackv, s.liquid_sum = liquid_sum - s.slackl;
  return s;
}

}  // namespace qrorb::models
