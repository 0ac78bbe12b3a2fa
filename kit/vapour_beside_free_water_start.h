// The host's start of a vapour-liquid block beside free water whose initialisation flash finds no
// hydrocarbon liquid: the flash leaves its liquid slot on the vapour's one root (or a near copy of
// it) with part of the stream in it, where every split between the slots meets one state twice
// and the block's steps end on that trivial solution (a singular Jacobian). The instances' own
// start takes such a block past the vapour's share, its liquid the trial phase the rows hold
// (models/common/vapour_beside_free_water.h); the host's start takes the same answer.
#pragma once

#include "kit/flash_block_start.h"

namespace qrorb::kit {

// Moves flash f of feed (its free water at feed.water) to that answer: the vapour at its share
// (the cap, MVAPF) or whole, the free water the rest (or its fraction below 0 where the vapour
// holds all the water), the liquid the trial phase with no flow (with water where the block's
// liquid takes it by its equilibrium row, `water_in_liquid`) and the split past the vapour's share
// by that phase's shortfall from a sum of 1; the feed's molar enthalpy and volume as the vapour
// and free water share them. False, f unchanged, where the flash's liquid is a liquid of its own
// or the models' rule finds no such answer.
bool vapour_beside_free_water_start(const std::vector<Int>& thermo_options, const FlashFeed& feed,
                                    bool water_in_liquid, InitialisationFlash& f);

}  // namespace qrorb::kit
