// The structure a host probes near a state for an instance whose flash block takes the
// complementarity form. Each phase's complementarity row, slack - max(slack - fraction, 0), reads
// the slack alone while the slack lies below its fraction and the fraction alone above it (the
// slack cancels), and the extended vapour fraction's row takes the lesser of the two liquid
// slacks: a probe near a start sees one side of each switch. The electrolyte form's salt rows,
// slack - max(slack - split, 0) on a salt's SLACKS(k) and SFRAC(k), switch alike. A host may start
// with a fraction past 0 or 1 (a phase vanished), or the solve passes there, and the structure
// probed at the start then lacks the entries of the other side.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// A salt's slack and its split (1-based positions): "SLACKS(k)" and "SFRAC(k)".
struct SaltSlack {
  Int slack = 0;
  Int split = 0;
};

// A block's slacks and phase fractions (1-based positions, 0 where the block has none), found by
// their labels ("FLASH.SLACKV", "HOT.MIX.FLASH.WFRAC", ...), and its salts' slacks.
struct ComplementaritySlacks {
  Int slack[3] = {0, 0, 0};     // SLACKV, SLACKL, SLACKW
  Int fraction[3] = {0, 0, 0};  // VFRAC, LFRAC, WFRAC
  std::vector<SaltSlack> salts;
};

// The flash blocks among labels with at least one slack: the blocks that take the complementarity
// form (the other forms lay out no slack; the electrolyte form without it names no salt slack).
std::vector<ComplementaritySlacks> complementarity_slacks(const std::vector<std::string>& labels);

// Adds to entries the (row, variable) entries whose derivative m's twin gives other than 0, at the
// states the host's structure probe shifts to (qrorb/host_differences.hpp), from x with every
// block's slacks all above and then all below each of its complementarity rows' switches: above,
// by more than the sum of the block's fractions' and salt splits' sizes, each row reads its
// fraction (or split), and below it its slack alone. The phases' slacks take distinct values,
// ordered one way above and the other way below, so that the lesser of the liquid slacks is each
// of them once. Blocks are moved together: each row reads the slacks of one block at most.
// Nothing where no block has a slack.
void add_complementarity_structure(Instance& m, const std::vector<double>& x,
                                   std::vector<std::pair<Int, Int>>& entries);

}  // namespace qrorb::kit
