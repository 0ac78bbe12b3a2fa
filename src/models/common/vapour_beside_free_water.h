// The start of a vapour-liquid flash block with free water whose stream is a vapour at the
// start's state: its hydrocarbons all in the vapour, the water the vapour cannot hold free (or
// none, its fraction extended below 0), and the liquid slot the trial phase the vapour would form
// first, with no flow. The initialisation flash of such a stream below the water's dew point finds
// no hydrocarbon liquid: its liquid slot holds the vapour's hydrocarbons on the equation of state's
// one root (the vapour again), with part of the stream in it, and a split anywhere between the
// slots meets the same state twice, where the block's rows cannot tell its phases apart (a
// singular Jacobian). Past the vapour's cap the block's liquid is absent and its trial fractions
// enter the equilibrium and sum rows alone, which fix them and the split.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "models/common/absent_phase.h"
#include "qrorb/export.h"

namespace qrorb::models {

// The block at that state: the extended vapour fraction (the vapour's share plus the trial
// liquid's shortfall from a sum of 1, as the liquid's sum row puts it), the vapour's share (the
// cap, where some water is free; else 1), the free water's share, the free water's fraction as its
// rows hold it (its share, or below 0 where the vapour holds all the water), the cap (MVAPF: the
// feed's other components over what the vapour leaves them beside its water) and the two slots.
struct VapourBesideFreeWater {
  double vfrac = 0.0, vapour = 0.0, water = 0.0, wfrac = 0.0, cap = 0.0;
  SlotState v, l;
};

// For feed z (of ids, its water at place `water`, 0-based) at t and p, with the free water's vapour
// pressure `water_vp` in p's units and the corrected free-water equilibrium where `fw_vle` (the
// vapour's water coefficient in its equilibrium), given the liquid the initialisation flash left
// (`flash_liquid`) and whether its split lies past the vapour's share (`flash_past_share`: its
// liquid a trial phase with no flow). None where that liquid is a liquid of its own (the property
// call's liquid and vapour roots differ at its fractions) but where the block's liquid takes water
// and the flash's split lies past the vapour's share (its trial liquid then lacks the water the
// block's row gives it), where the trial liquid's fractions sum to 1 or more (a hydrocarbon liquid
// forms), or where a property call counts errors: the flash's slots then stand.
//
// The trial liquid is the one the block's rows hold. Where its liquid takes no water
// (`water_in_liquid` false) a row holds the liquid's water at 0: the trial is water-free, as the
// flash leaves it. Where the liquid takes water by its equilibrium row, the trial carries water
// too, and the substitution starts from pure water: from the vapour's side it settles on the vapour
// itself (the hydrocarbons past their critical state have one root), whose fractions sum to exactly
// 1, so the block's split sits on its switch between an absent liquid and two copies of one phase
// (where no row sets the split). The water-rich trial sums below 1 where the free water's vapour
// pressure leaves the vapour less water than a liquid of the equation of state would hold; none
// where it also settles on the vapour's copy.
std::optional<VapourBesideFreeWater> vapour_beside_free_water(const std::vector<qr_int>& thermo_opt,
                                                              const std::vector<qr_int>& ids,
                                                              const std::vector<double>& z, std::size_t water,
                                                              double t, double p, double water_vp, bool fw_vle,
                                                              bool water_in_liquid,
                                                              const std::vector<double>& flash_liquid,
                                                              bool flash_past_share);

}  // namespace qrorb::models
