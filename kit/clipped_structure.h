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
// leaves it; 0 none): that variable enters every row the fraction enters inside or above its clip,
// and the fraction every row that variable enters past the clip. A fraction whose upper clip is 1
// less another fraction's clipped copy (the three-phase vapour's, 1 - WF: past it the vapour's
// copy is 1 - WF) names that fraction as its complement (0 none). The fraction's block (its
// labels' prefix, "HOT.MIX.FLASH."; empty where unknown) lets the probe move it together with
// other blocks' fractions.
struct ClippedFraction {
  Int position = 0;
  Int bound = 0;
  Int complement = 0;
  std::string block;
};

// The clipped fractions of the flash blocks whose labels begin with prefix, found by their labels
// ("HOT.FLASH.VFRAC", "HOT.MIX.FLASH.WFRAC", ...): each block's vapour, liquid and water-rich
// fractions, the vapour's bound its block's MVAPF where it has one, its complement the block's
// WFRAC where the block has three phases (a liquid fraction beside the two, no MVAPF). The caller
// knows which blocks take the clipped form.
std::vector<ClippedFraction> flash_block_fractions(const std::vector<std::string>& labels, const std::string& prefix);

// The salt splits SFRAC(k) of the electrolyte form's flash blocks whose labels begin with prefix
// ("FLASH.SFRAC(1)", "HOT.FLASH.SFRAC(2)", ...), in label order: without their complementarity
// slacks the rows take a split's share max(f, 0) and its slack max(-f, 0), a clip at 0 that a
// salt dissolved at the start (f below 0) and precipitated by the solve crosses. No bound, no
// complement. The caller knows which blocks take the electrolyte form.
std::vector<ClippedFraction> flash_block_salt_fractions(const std::vector<std::string>& labels,
                                                        const std::string& prefix);

// Every fraction the flash blocks whose labels begin with prefix clip at an end: their phase
// fractions, then their salt splits (a block without salts has none). The probe a model with
// flash blocks asks for.
std::vector<ClippedFraction> flash_block_clipped_fractions(const std::vector<std::string>& labels,
                                                           const std::string& prefix);

// Adds to entries the (row, variable) entries whose derivative m's twin gives other than 0
// (kit/twin_structure.h), at the states the host's structure probe shifts to
// (qrorb/host_differences.hpp), from x with each fraction (those outside x are passed over) in
// turn a quarter below 0, at a twentieth and at one half (inside its clip) and a quarter above 1; a fraction with a complement once more with the complement
// held at a quarter, inside its own clip. A bound enters the rows its fraction enters inside and
// above the clip, and the fraction the rows its bound enters past the clip but not below it (the
// bound's own rows). The blocks' lookahead switches (a logical each, the blocks' own) are off
// while the probes run and given back after: the lookahead clips a fraction past its clip only
// where a Rachford-Rice step from the state's coefficients lands past it too, which a probe
// beside the start's coefficients need not reach, while the solve does further on (the liquid's
// sum row then reads the vapour fraction's excess). Errors the twin counts are the host's own
// probe's, counted there. The twin, not differences: a few passes of dozens of directions where
// differences take a residual evaluation per variable, for each moved state.
//
// Why this reaches every entry the rows write wherever the solve goes: a clipped copy is, by
// pieces switched at its clip's ends, 0, the fraction, or what stands past the upper end (1, the
// bound, 1 - WF), and a row's entries are those of its pieces. A quarter below 0 and above 1 lie
// past every clip; a twentieth lies inside any clip reaching above 0.07 (the shifts move it to
// 0.016 .. 0.071). Two clips end lower. The two-phase vapour's beside free water ends
// at (1 - z_w) / (1 - s), the feed's water z_w and the water's K-value s: 0.001 for 99.9 per cent
// water at 155 F and 300 psia (s = 0.013), where no probe lies inside; past it the copy is MVAPF
// in the same rows, which the bound's second way gives the fraction. The three-phase vapour's
// ends at 1 - WF, closed by a water-rich fraction at 1 or above and constant once it is below 0;
// the round with WFRAC at a quarter puts it at 0.75 with 1 - WFRAC past it. The lookahead's forms
// are the same pieces (the fraction unclipped has its slope inside), and the free water's
// partial-pressure row takes its two forms by the sign of WFRAC, which its own probes cross.
//
// Fractions of different blocks are moved together, one probe for each value (the first
// fraction of every block, then the second of every block, ...), and that reaches the same
// entries as moving them one at a time: each row reads the fractions of one block at most (a
// block's rows its own, a model's row the split of the one block whose state it reads), and a
// row's entries near a state follow from the values of the variables it reads alone. A row that
// reads a moved fraction therefore sees the state the probe of that fraction alone gives it, its
// complement's round included, and a row that reads none the state probed at x. The cost is that
// of the block with the most fractions, not of their sum: a compressor's eight path sections with
// free water had taken 16 probes of the whole structure for each section.
void add_clipped_structure(Instance& m, const std::vector<double>& x, const std::vector<ClippedFraction>& fractions,
                           const std::vector<qr_logical*>& lookaheads, std::vector<std::pair<Int, Int>>& entries);

}  // namespace qrorb::kit
