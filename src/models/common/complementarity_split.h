// The complementarity form's split of a vapour (or second liquid) slot and a liquid slot, as a
// start writes it: the one rule both the host's start (kit::flash_block_start) and an instance's
// own start (models::start_flash_block) follow.
#pragma once

#include <optional>

namespace qrorb::models {

// The free water beside the split: its share of the feed as the flash gives it, the vapour's
// water fraction and fugacity coefficient, and pure liquid water's fugacity coefficient as the
// block's rows take it (free_water_coefficient; read only where the share is at or below 0).
struct FreeWaterBeside {
  double share = 0.0;
  double vapour_water = 0.0, vapour_water_fugc = 0.0, pure_fugc = 0.0;
};

// The split's variables from the extended split (below 0 or past the vapour's share where a
// phase has vanished) and the phases' sums as a flash gives them. VFRAC stays within 0 and the
// vapour's top share, the amount past it goes into the slack of the vanished phase and both
// slacks are 0 while both phases hold part of the stream; each phase's sum is then its fractions'
// own (the sum rows differ by the slacks). Without free water, VFRACX is the extended split
// itself (VFRAC - SLACKV + SLACKL).
// Beside free water the split is of the whole feed and VFRACX takes the lesser of the liquid's
// and the free water's slacks (VFRACX = VFRAC - SLACKV + min(SLACKL, SLACKW)). Free water holding
// a share of the feed caps the vapour's at 1 - share (the liquid holds the rest): its slack is 0,
// its fraction 1, its sum the vapour's own and its coefficient the vapour's water fugacity (its
// equilibrium row). Where none of the water is free (a share at or below 0) the free water is
// absent: its share 0, its fraction what its equilibrium row gives beside pure water's
// coefficient (the vapour's water fugacity over it), its sum that fraction and its slack what the
// sum rows leave it (the vapour's sum less that fraction). Its share taken as the flash's, below
// 0, with a fraction of 1, every balance of water and the mole balance had started off by it.
// A vapour whose water fugacity over pure water's passes its sum (a vapour the flash leaves
// without free water although its water is past saturation) holds the free water at its
// boundary: its slack 0, its fraction the vapour's sum and its coefficient what its equilibrium
// row then gives. A slack never starts below 0, where its complementarity row is off by it.
struct ComplementaritySplit {
  double vfrac = 0.0, vfracx = 0.0, slackv = 0.0, slackl = 0.0, slackw = 0.0;
  double vapour_sum = 0.0, liquid_sum = 0.0;
  double wfrac = 0.0, water_comp = 0.0, water_sum = 0.0, water_fugc = 0.0;
};
ComplementaritySplit complementarity_split(double extended, double vapour_sum, double liquid_sum,
                                           const std::optional<FreeWaterBeside>& water);

}  // namespace qrorb::models
