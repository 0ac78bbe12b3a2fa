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

#include <optional>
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

// A brine's block with a vapour and liquid slots whose liquid cannot lie beside its vapour: the
// feed's volatile part (the components no salt reaction takes) is one vapour, and a liquid of the
// feed's own composition lies above its bubble point against it, so the water all evaporates and
// the ions are left to form their salts. The initialisation flash knows no salts: it keeps the
// ions in a liquid that shrinks as its water evaporates (to some 150 mol/kg of a brine of 0.96
// water), where the activity model leaves its range, and fails to converge. This is the start the
// block's rows hold there: the vapour the whole volatile part, each salt formed from its ions (its
// reaction's extent their flow over their coefficient), every liquid slot absent at the liquid
// the vapour would form first (its volatile fractions x = y vphi / lphi, its ions in the feed's
// proportion to them), its split past the boundary by that liquid's shortfall of 1. Only the
// salt reactions' order and the reactions' coefficients are read from feed.reactions. None where
// the feed's ions do not form the salts exactly (an ion left over needs a liquid), the block lays
// out no vapour slot (two liquids) or no liquid one, or a property call counts errors.
std::optional<std::vector<std::pair<Int, double>>> steam_beside_salts(const FlashBlockLabels& block,
                                                                      const std::vector<Int>& thermo_options,
                                                                      const FlashFeed& feed);

}  // namespace qrorb::kit
