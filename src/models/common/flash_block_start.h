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

// The block's slots from that flash, a split inside the phases (a stream of one phase at t and p
// takes both phases half each, keeping the flash's compositions), every component in both phases
// and free water off its switch; the stream's enthalpy and molar volume as the slots then share
// it.
// Where rows outside the block hold its temperature and pressure (`held_state`: a state held off
// another stream's, such as an exchanger side's saturation point), a stream of one component is
// not split inside the phases: both slots hold the one component there, so no row sets the split
// (only the boiling temperature would, and the temperature is not the block's to move). Its one
// phase (the one whose fugacity coefficient is the lower) takes the whole flow and the other the
// fraction its equilibrium row gives, the split past the boundary by that fraction's shortfall
// from 1, as the rows hold a stream of one phase; where neither phase is the lower (one root) the
// split stays inside.
std::pair<double, double> start_flash_block(const FlashStartOptions& o, const std::vector<qr_int>& ids,
                                            const std::vector<double>& z, double flow, double t, double p,
                                            const FlashSlot& slot, bool held_state = false);

}  // namespace qrorb::models
