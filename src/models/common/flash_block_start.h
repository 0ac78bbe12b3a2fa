// A flash block's start from the library's initialisation flash of the stream it describes: its
// split, phase flows, states, compositions, enthalpies, molar volumes and fugacity coefficients
// as that flash gives them at the stream's temperature and pressure, moved off the switches its
// rows have at a split of 0 or 1 and at a fraction of 0. Shared by every instance whose start
// fills a flash-with-entrainment block (FLASHENT_IDX holds its positions).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::models {

// What the initialisation flash reads besides the stream: the property options, the general
// options (the Murphree efficiency's and free water's words), the free-water index (0: none) and
// the unit messages go to; and whether the block's liquid takes water by its equilibrium row (the
// block's first switch on) rather than holding it at 0, which the trial liquid beside free water
// follows. Each caller gives it from the switch it hands its own flash block (no default: a block
// whose start and rows disagree on the liquid's water starts off its rows).
struct FlashStartOptions {
  const std::vector<qr_int>& thermo_opt;
  const qr_int* gen_opt;
  qr_int nfw;
  qr_int message_unit;
  bool water_in_liquid;
};

// Where `count` values of FLASHENT_IDX word `word` go.
using FlashSlot = std::function<double*(qr_int word, std::size_t count)>;

// The slots of the block FLASHENT_IDX places, in x where they lie from position `first` to x's
// end, otherwise in scratch of their own that keeps its place and values while the object lives
// (a slot the block does not place reads back what was written to it).
class FlashStartSlots {
 public:
  FlashStartSlots(std::vector<double>& x, qr_int first, std::size_t ncomp);
  double* operator()(qr_int word, std::size_t count = 1);

 private:
  std::vector<double>& x_;
  qr_int first_;
  std::size_t ncomp_;
  std::map<qr_int, std::vector<double>> scratch_;  // by word; a map's elements never move
};

// The initialisation flash of `flow` of composition z (of ids) at t and p into the slots `slot`
// points at; the stream's enthalpy and molar volume as it gives them, and in `errors`, where
// given, the errors it counted (1 where it did not converge: its slots then hold no split).
std::pair<double, double> initialisation_flash(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                                               const std::vector<double>& z, double flow, double t, double p,
                                               const FlashSlot& slot, qr_int* errors = nullptr);

// The temperature at which `flow` of composition z at p has the molar enthalpy `enth`, by the
// initialisation flash from t_guess (NaN where it counts an error): where a start knows a
// stream's duty but not the temperature it leaves at.
double temperature_at_enthalpy(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                               const std::vector<double>& z, double flow, double t_guess, double p, double enth);

// How a stream the flash finds in one phase starts. past_boundary: in that phase past the phase
// boundary, as the block's rows hold a stream of one phase (start_flash_block). held_one_component:
// the same, and a stream of one component too, where rows outside the block hold its temperature
// and pressure (a state held off another stream's, such as an exchanger side's saturation point):
// both slots hold the one component there, so no row sets the split (only the boiling temperature
// would, and the temperature is not the block's to move); its one phase is the one whose trial
// phase sums below 1. inside_phases: split half and half with the flash's compositions (and a
// split within 0.05 of the vapour's range of 0 or of the range's end moved there too: 1, or beside
// free water the vapour's share, MVAPF), for a caller whose rows are to cross into two phases from
// a state guessed in one (models/compressors: its outlets started at a guessed state).
enum class OnePhaseStart { past_boundary, held_one_component, inside_phases };

// The block's slots from that flash: a split the flash finds inside the phases kept, a stream in
// one phase started as `start` says, every component in both phases and free water off its
// switch; the stream's enthalpy and molar volume as the slots then share it. A stream without
// free water in one phase (the flash's split extended past 1 or below 0) takes the whole flow in
// that phase and the other phase at the fractions its equilibrium rows give against it (a trial
// phase summing below 1), the split past the boundary by that shortfall: 2 - sum x above the dew
// point, sum y - 1 below the bubble point, where the block's sum rows put it; its enthalpy and
// molar volume its phase's. Where no such trial phase exists (one root) the stream is split half
// and half, keeping the flash's compositions. Beside free water a split the flash gives at or below
// 0 (its answer of a liquid, the vapour absent), or past the vapour's share (MVAPF: the
// hydrocarbon liquid absent) with its slots holding the stream, is kept as it gives it (but
// inside_phases), its free water too; a split made half and half beside free water shares what the
// free water leaves, its vapour within the vapour's share, so that the phases and the free water
// always hold the stream.
std::pair<double, double> start_flash_block(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                                            const std::vector<double>& z, double flow, double t, double p,
                                            const FlashSlot& slot,
                                            OnePhaseStart start = OnePhaseStart::past_boundary);

}  // namespace qrorb::models
