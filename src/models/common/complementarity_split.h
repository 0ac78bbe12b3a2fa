// The complementarity form's split of a vapour (or second liquid) slot and a liquid slot, as a
// start writes it: the one rule both the host's start (kit::flash_block_start) and an instance's
// own start (models::start_flash_block) follow.
#pragma once

namespace qrorb::models {

// The split's variables from the extended split (below 0 or past the vapour's share where a
// phase has vanished) and the phases' sums as a flash gives them. VFRAC stays within 0 and the
// vapour's top share, the amount past it goes into the slack of the vanished phase and both
// slacks are 0 while both phases hold part of the stream; each phase's sum is then its fractions'
// own (the sum rows differ by the slacks). Beside free water holding a share `water` of the feed
// (water above 0) the split is of the whole feed: the vapour's share tops out at 1 - water (the
// liquid holds the rest), the free water's slack is 0, its sum the vapour's own, and the
// extended fraction takes the lesser of the liquid's and the free water's slacks
// (VFRACX = VFRAC - SLACKV + min(SLACKL, SLACKW)); without free water, VFRACX is the extended
// split itself (VFRAC - SLACKV + SLACKL).
struct ComplementaritySplit {
  double vfrac = 0.0, vfracx = 0.0, slackv = 0.0, slackl = 0.0, slackw = 0.0;
  double vapour_sum = 0.0, liquid_sum = 0.0, water_sum = 0.0;
};
ComplementaritySplit complementarity_split(double extended, double vapour_sum, double liquid_sum, double water);

// The free water's fugacity coefficient its equilibrium row beside a vapour gives it (the free
// water of fraction 1): the vapour's water fraction times its water's fugacity coefficient.
inline double free_water_fugacity_beside_vapour(double vapour_water, double vapour_water_fugc) {
  return vapour_water * vapour_water_fugc;
}

}  // namespace qrorb::models
