// Start values of an embedded flash block from the library's initialisation flash of its feed
// (KAV_FLASHINI, as a model's own start uses it): the split, each phase slot's flow, temperature,
// pressure, enthalpy, molar volume, composition, sum and fugacity coefficients, and with free
// water its slot. The block is found by its labels ("<prefix>FLASH.VFRAC", "<prefix>FLASH.VCOMP(1)",
// kit/stream_tables.h), so that a host starting a block from the inlets it mixes and a model
// starting the block of the stream it describes write the same slots. The split is extended past
// the phase boundaries (above 1 for a vapour feed), as the block's is, and a phase the feed lacks
// takes the composition it would form first.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// What the flash takes: the block's components in its order, their mole fractions, the feed's
// flow, temperature and pressure in the units of the property options, and the phase code and
// free-water index it flashes at.
struct FlashFeed {
  std::vector<Int> ids;
  std::vector<double> z;
  double flow = 0.0, t = 0.0, p = 0.0;
  Int phase = 0, water = 0;
};

// One phase slot of the flash: flow, temperature, pressure, molar enthalpy and volume, the sum of
// its fractions, its fractions and fugacity coefficients (by the feed's components).
struct FlashSlotValues {
  double mole = 0.0, temp = 0.0, pres = 0.0, enth = 0.0, mvol = 0.0, sum = 0.0;
  std::vector<double> comp, fugc;
};

// The flash itself: the (extended) split, the vapour and liquid slots, the free-water slot with its
// fraction, vapour pressure and vapour fraction factor (where the feed's water index is above 0),
// the feed's molar enthalpy and volume, and the errors it counted.
struct InitialisationFlash {
  double vfrac = 0.0, h = 0.0, v = 0.0;
  FlashSlotValues vapour, liquid;
  double wmole = 0.0, wtemp = 0.0, wpres = 0.0, wenth = 0.0, wmvol = 0.0, wcomp = 0.0, wfrac = 0.0, wvp = 0.0,
         mvapf = 1.0;
  Int errors = 0;
};
InitialisationFlash initialisation_flash(const std::vector<Int>& thermo_options, const FlashFeed& feed);

// The slots as (position, value), with the feed's molar enthalpy and volume the flash gives; none
// and the errors counted where the flash counts errors.
struct FlashBlockStart {
  std::vector<std::pair<Int, double>> slots;
  double h = 0.0, v = 0.0;
  Int errors = 0;
};

// The components the block under prefix holds (its longest vector of them); 0 where it has none.
std::size_t flash_block_components(const std::vector<std::string>& labels, const std::string& prefix);

FlashBlockStart flash_block_start(const std::vector<std::string>& labels, const std::string& prefix,
                                  const std::vector<Int>& thermo_options, const FlashFeed& feed);

}  // namespace qrorb::kit
