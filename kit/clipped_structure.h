// The structure a host probes near a state for an instance whose rows clip a phase fraction to
// [0, 1] (a flash block's clipped form): probed inside the clip, the fraction has no slope in the
// row that takes its excursion past either end, and once a solve takes it past an end (a phase
// vanishing, the fraction then in that row alone) its column has lost every row it enters. The
// same probe with each fraction past either end sees those rows, and with it inside, the rows it
// multiplies in when the state probed lies past an end; its rows and variables are the model's
// own, only the values differ.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"
#include "qrorb/export.h"

namespace qrorb::kit {

// A clipped fraction (1-based position) and the variable that stands in for it past its upper
// clip where the state sets a bound below 1 (a vapour fraction held at the largest one free water
// leaves it; 0 none): that variable enters every row the fraction enters inside or above its clip.
struct ClippedFraction {
  Int position = 0;
  Int bound = 0;
};

// The clipped fractions of the flash blocks whose labels begin with prefix, found by their labels
// ("HOT.FLASH.VFRAC", "HOT.MIX.FLASH.WFRAC", ...): each block's vapour, liquid and water-rich
// fractions, the vapour's bound its block's MVAPF where it has one. The caller knows which blocks
// take the clipped form.
std::vector<ClippedFraction> flash_block_fractions(const std::vector<std::string>& labels, const std::string& prefix);

// Adds to entries the (row, variable) entries m's residuals show near x with each fraction (those
// outside x are passed over) in turn a quarter below 0, at a twentieth and at one half (inside
// its clip, its upper end a bound as low as a tenth) and a quarter above 1, and each bound in the
// rows its fraction enters inside and above the clip. The blocks' lookahead switches (a logical
// each, the blocks' own) are off while the probes run and given back after: the lookahead clips a
// fraction past its clip only where a Rachford-Rice step from the state's coefficients lands past
// it too, which a probe beside the start's coefficients need not reach, while the solve does
// further on (the liquid's sum row then reads the vapour fraction's excess). Errors the probe
// counts are the host's own probe's, counted there.
void add_clipped_structure(Instance& m, const std::vector<double>& x, const std::vector<ClippedFraction>& fractions,
                           const std::vector<qr_logical*>& lookaheads, std::vector<std::pair<Int, Int>>& entries);

}  // namespace qrorb::kit
