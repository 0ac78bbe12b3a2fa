// Start values of an embedded flash block from the library's initialisation flash of its feed
// (KAV_FLASHINI, as a model's own start uses it): the split, each phase slot's flow, temperature,
// pressure, enthalpy, molar volume, composition, sum and fugacity coefficients, with free water
// its slot, and with a water-rich liquid of every component (three phases) that liquid's slot
// from a three-phase split of the feed. The block is found by its labels ("<prefix>FLASH.VFRAC",
// "<prefix>FLASH.VCOMP(1)", kit/stream_tables.h, or the embedded block's "<prefix>FLASH.V.T",
// "<prefix>FLASH.V.X(<component name>)", its free water's "W.FLOW" ... and one fraction "W.X"), so that a host starting a block from the inlets it mixes and a model
// starting the block of the stream it describes write the same slots. The split is extended past
// the phase boundaries (above 1 for a vapour feed), as the block's is, and a phase the feed lacks
// takes the composition it would form first.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"
#include "models/common/flash_block_start.h"

namespace qrorb::kit {

// What the flash takes: the block's components in its order, their mole fractions, the feed's
// flow, temperature and pressure in the units of the property options, and the phase code and
// free-water index it flashes at.
// Where the start knows the feed's molar enthalpy h (NaN where not), a block of three phases is
// started at the temperature at which its split holds it, and a vapour-liquid block of one
// component whose h lies between its phases' at its boiling point at that point, split to hold it
// (kit/boiling_split.h), and a vapour-liquid block beside free water at the temperature at which
// its liquid and free water hold it, its vapour absent (where the flash there holds no vapour).
// A block with electrolyte chemistry takes its reactions (a coefficient per component identifier,
// in the chemistry's order: equilibrium, complete, salt reactions), where the start knows them.
struct FlashFeed {
  std::vector<Int> ids;
  std::vector<double> z;
  double flow = 0.0, t = 0.0, p = 0.0;
  Int phase = 0, water = 0;
  double h = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::map<Int, double>> reactions = {};
  // Beside a solid the block holds out, h is the fluid's share of the stream's enthalpy with the
  // solid taken at the feed's temperature; the rows take the solid at the block's own. The fluid's
  // enthalpy at t plus solid_shift(t) (the solid's change from the feed's temperature to t, at its
  // share over the fluid's; NaN where its call fails) meets h where the stream's does: every search
  // of the start on h (the three phases', the liquid and free water's, the boiling point's) takes
  // it. None: no solid.
  std::function<double(double)> solid_shift = {};
  // Whether the block's liquid takes the free water's component by its equilibrium row (none: not
  // known, Instance::liquid_takes_water).
  std::optional<bool> water_in_liquid = std::nullopt;
};

// One phase slot of the flash: flow, temperature, pressure, molar enthalpy and volume, the sum of
// its fractions, its fractions and fugacity coefficients (by the feed's components).
struct FlashSlot {
  double mole = 0.0, temp = 0.0, pres = 0.0, enth = 0.0, mvol = 0.0, sum = 0.0;
  std::vector<double> comp, fugc;
};

// The flash itself: the (extended) split, the vapour and liquid slots, the free-water slot with its
// fraction, vapour pressure and vapour fraction factor (where the feed's water index is above 0),
// the feed's molar enthalpy and volume, and the errors it counted.
struct InitialisationFlash {
  double vfrac = 0.0, h = 0.0, v = 0.0;
  FlashSlot vapour, liquid;
  double wmole = 0.0, wtemp = 0.0, wpres = 0.0, wenth = 0.0, wmvol = 0.0, wcomp = 0.0, wfrac = 0.0, wvp = 0.0,
         mvapf = 1.0;
  Int errors = 0;
};
InitialisationFlash initialisation_flash(const std::vector<Int>& thermo_options, const FlashFeed& feed);

// Three phases of feed z (list order of ids) at the flash's temperature and pressure, the water at
// place `water` (1-based): successive substitution on the K-values of the vapour and of the
// water-rich liquid against the liquid, from the flash's vapour and liquid and its free water
// with the other components dissolved in it as their fugacities in the liquid give them. Each
// phase with its fugacity coefficients, enthalpy and molar volume; the fractions extended past
// the phase boundaries (below 0 for a phase the feed lacks), the flows clipped to the phases
// present. None where the property calls count errors. Without `vapour` (two liquids) the
// water-rich liquid is tried against the feed as one liquid, the vapour's fraction 0 and its slot
// the flash's.
// A feed below its bubble point, whose two sums meet nowhere or meet with the vapour's fraction
// below 0, has its liquids split alone, holding the feed: its vapour is absent (no flow), holds
// the K-values times the liquid's fractions unscaled (its sum below 1) and takes that sum less 1
// as its extended fraction.
// A feed whose vapour and water-rich liquid hold it alone, the liquid beside them holding its
// fractions summing below 1 (where the sums meet with the liquid's fraction below 0, or nowhere),
// has its liquid absent: the vapour and the water-rich liquid share the feed (fractions summing
// to 1), the liquid holds their fractions over its K-values unscaled and no flow, and the vapour
// takes the clipped form's extended fraction, past what the water-rich liquid leaves by what the
// liquid's sum lacks of 1. Past that split's dew point, where both liquids the vapour would give
// sum below 1, the vapour holds the whole feed: the water-rich liquid is absent too (also
// liquid_absent and water_absent), holds the liquid's fractions times its K-values unscaled and
// takes its sum less 1 as its fraction.
// A feed whose vapour and liquid hold it alone, the water-rich liquid beside them holding its
// fractions summing below 1 (a feed rich in hydrocarbons whose water the vapour holds), has its
// water-rich liquid absent: the vapour and the liquid share the feed (fractions summing to 1), and
// the water-rich liquid holds the liquid's fractions times its K-values unscaled, no flow, and
// that sum less 1 as its fraction.
// A feed whose liquid holds it alone, the vapour and the water-rich liquid it would give both
// summing below 1 (a feed rich in hydrocarbons whose liquid holds all its water above the three
// phases' temperature), has both absent (vapour_absent and water_absent): the liquid is the feed,
// each absent phase holds the liquid's fractions times its K-values unscaled, no flow, and that
// sum less 1 as its fraction. Where the vapour it would form next falls onto the liquid's root,
// the vapour is held at its last fractions on a root of its own (its fugacity coefficients,
// enthalpy and molar volume there; its K-values that vapour's): the liquid stays the feed. Only
// where no vapour of that split had a root of its own is the split made as though the
// liquid-alone split were not there.
// A vapour that is a dense liquid's twin (every K-value 1: the property call has one root there, of
// a molar volume below the feed's pseudo-critical volume) holds none of the feed: the liquids hold
// it as they split alone (the liquid alone where the water-rich liquid would sum below 1, or where
// that liquid is the liquid's twin as well), the vapour absent at its boundary (fraction 0, never
// above), a twin water-rich liquid's likewise. Where the vapour has a root of its own (or is
// absent) and the substitution leaves a liquid on another phase's root, the sums are 0 by that
// liquid whatever the fractions: a liquid that is the gas's twin (every K-value of the vapour 1,
// the one root's molar volume at or above the pseudo-critical volume) holds none of the feed, the
// vapour holding it (beside the water-rich liquid where that liquid would hold some); a water-rich
// liquid that is the liquid's twin holds none, the vapour and the liquid sharing the feed.
// With a vapour, a component the distributing range keeps out of the liquids (before it) is in the vapour
// alone, its fractions in both liquids 0 and its fugacity coefficients as the block's rows pin
// them (1 in the vapour, 10 in each liquid): the vapour's fraction then lies above that
// component's share of the feed, never below 0.
// An absent phase on another's root (the vapour the dense liquid's twin, the liquid the gas's, the
// water-rich liquid the liquid's) is marked: its fraction lies at its clip but for rounding.
struct ThreePhases {
  FlashSlot v, l, w;
  double vfrac = 0.0, wfrac = 0.0;
  bool vapour_absent = false, liquid_absent = false, water_absent = false;
  bool vapour_twin = false, liquid_twin = false, water_twin = false;
};
std::optional<ThreePhases> three_phase_split(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, const InitialisationFlash& f, Int water,
                                             bool vapour);

// The slots as (position, value), with the feed's molar enthalpy and volume the flash gives; none
// and the errors counted where the flash counts errors. A block with a water-rich liquid slot of
// every component (and no electrolyte chemistry, "LACTC", whose liquids the split's fugacity
// coefficients do not describe) is started from the three-phase split, its phases given as well
// (a block whose phases are its outlets holds no slot of its own for them).
// A block of three phases started off the feed's temperature to meet its enthalpy, or of one
// component at its boiling point, gives that temperature (t), for the stream it describes.
struct FlashBlockStart {
  std::vector<std::pair<Int, double>> slots;
  double h = 0.0, v = 0.0;
  Int errors = 0;
  std::optional<ThreePhases> three;
  std::optional<double> t;
  // The vapour and liquid slots of a vapour beside free water started past its share
  // (kit/vapour_beside_free_water_start.h), for a block whose phases are outlets of their own.
  std::optional<std::pair<FlashSlot, FlashSlot>> past_share;
};

// The positions (1-based, 0 for none) of a block's slots by the flash-with-entrainment block's
// words ("VTEMP", "VCOMP" and a component's place). The embedded flash block of a valve or turbine
// (found by its "V.T") names them otherwise ("V.T", "V.X(<component name>)": vectors by the name
// of the block's component, ids in its order); its words are looked up under those names.
class FlashBlockLabels {
 public:
  FlashBlockLabels(const std::vector<std::string>& labels, const std::string& prefix);
  bool embedded() const { return embedded_; }
  Int word(const std::string& w) const;
  Int element(const std::string& w, std::size_t i, const std::vector<Int>& ids) const;

 private:
  std::string name(const std::string& w) const;
  std::string block_;
  std::map<std::string, std::size_t> at_;
  bool embedded_ = false;
};

// The components the block under prefix holds (its longest vector of them, the embedded block's
// vapour names); 0 where it has none.
std::size_t flash_block_components(const std::vector<std::string>& labels, const std::string& prefix);

// The phase code and free-water place (1-based, 0 none) a block's slots lay out, for a caller that
// knows the block by its labels alone: a free-water slot of one fraction is the water of the
// block's components; a block without a vapour slot is a liquid's (-1), one without a liquid slot
// a vapour's (1), one with both flashed vapour-liquid (0). A phase whose flow, state and fractions
// are an outlet of its own (a flash with entrainment's LIQ) keeps its sum slot in the block: that
// slot marks the phase as the block's. Without that free water's place the
// flash would leave the free-water slot unstarted, and without the liquid's code it would share a
// liquid's feed out to a vapour the block has no slot for.
struct BlockCode {
  Int phase = 0, water = 0;
};
BlockCode block_code(const FlashBlockLabels& block, const std::vector<Int>& ids);

FlashBlockStart flash_block_start(const std::vector<std::string>& labels, const std::string& prefix,
                                  const std::vector<Int>& thermo_options, const FlashFeed& feed);

// The same rule's compositions for a block a model's own start has filled through the library's
// slots (models::start_flash_block, by FLASHENT_IDX words) from a flash of z (list order of ids):
// where its vapour and liquid slots hold one state twice, each takes the composition the host's
// flash gives it at the slots' temperature and pressure (the phase the stream lacks the one it
// would form first). Only the compositions move: the slots keep the split and flows that start
// set, and the one state's fugacity coefficients, enthalpy and molar volume, so the stream keeps
// its state; the block's rows move them. (With the incipient phase's own enthalpy at a split of
// one half, a vapour's isentropic outlet started some 17 MJ/kmol below its vapour's.) False
// where the slots are left as they were.
bool separate_one_state_compositions(const std::vector<Int>& thermo_options, const std::vector<Int>& ids,
                                     const std::vector<double>& z, const models::FlashSlot& slot);

}  // namespace qrorb::kit
