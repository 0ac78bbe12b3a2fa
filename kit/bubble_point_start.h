// A flash block started at its feed's bubble point: the pressure, at the feed's temperature, where
// the vapour the liquid would form first has fractions summing to 1. A block whose pressure is that
// of its feed's bubble point (a pump's suction flash, its vapour fraction held at 0) started at
// another pressure has a vapour sum far from 1, and Newton's steps from there can carry the
// pressure below 0 onto the trivial root, where the vapour slot copies the liquid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/flash_block_start.h"
#include "kit/instance.h"

namespace qrorb::kit {

// The pressure, the block's slots there, and the feed's molar enthalpy and volume its phases
// give there (the flows' average: at the bubble point the liquids').
struct BubblePointStart {
  double p = 0.0;
  FlashBlockStart block;
  double h = 0.0, v = 0.0;
};

// The block under prefix started from feed at its bubble pressure at feed.t: where its vapour
// fraction, extended below 0 where the vapour is absent (the three-phase split's, else the
// start's VFRAC), is 0, bracketed from feed.p and halved to a billionth of the pressure, ending
// at the end of that bracket where the fraction is 0 or above. A state whose vapour slot copies the
// liquid (one root for both, its fraction no guide) counts as a liquid above the nearest pressure
// found (halving and doubling feed.p in turn) where the two differ, and as a gas below it. None
// where the block has no vapour fraction, a flash counts errors, or no bracket is found.
std::optional<BubblePointStart> bubble_point_start(const std::vector<std::string>& labels, const std::string& prefix,
                                                   const std::vector<Int>& thermo_options, FlashFeed feed);

}  // namespace qrorb::kit
