// Start values of a flash block's electrolyte chemistry (found by its "LACTC" slots, a vapour's
// block by its salts' "SFRAC"): the liquid's
// true composition as the liquid slot's, no reaction run (extents and generation 0) and each salt
// dissolved (its fraction below 0: no salt left), as a brine below saturation lies; and the slots
// that the block's rows define from those (activity coefficients, logarithms of equilibrium
// constants, the salts' enthalpies and molar volumes, generations, logarithms of fractions),
// which a host takes from the rows themselves (kit/defined_values.h).
//
// A salt fraction started above 0 also puts a host's structure of the rows on the wrong side of
// the salt's kink: there the salt's equilibrium row does not move with its fraction, and a solve
// that dissolves the salt meets a singular Jacobian.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/flash_block_start.h"

namespace qrorb::kit {

// Whether the block under prefix has electrolyte chemistry.
bool has_electrolyte_block(const FlashBlockLabels& block);

// Whether it is a vapour's block with electrolyte chemistry: a vapour slot and its salts
// ("SFRAC"), no split and no liquid slot.
bool vapour_electrolyte_block(const FlashBlockLabels& block);

// The stated slots as (position, value): the true liquid fractions from the liquid slot's
// fractions (by the block's components), the extents, the salts' flows and fractions (a vapour's
// block: the salts' flows and fractions, 0).
std::vector<std::pair<Int, double>> electrolyte_slots(const FlashBlockLabels& block,
                                                      const std::vector<double>& liquid);

// The positions of the slots the block's rows define.
std::vector<Int> electrolyte_defined(const FlashBlockLabels& block);

}  // namespace qrorb::kit
