// Start values of an instance's outlet streams and flash blocks from its inlets, for variables
// that have no value yet: what a host needs where a case gives an instance its feeds and nothing
// else.
//
// The streams fall into sides by the name before their last dot ("HOT.IN" and "HOT.OUT" are the
// side HOT; "IN1" and "OUT" the side ""). Each side's inlets are mixed: flows added, mole
// fractions by component weighed by flow, the flow-weighted temperature and the lowest pressure;
// a side without inlets (the last stage of a compressor) takes the mix of all the instance's
// inlets. Where the side's flashed outlet has a stated pressure below the mix's (a valve's
// outlet after its drop), that outlet and the side's flash block, which describes it, leave as
// the mix let down to that pressure at its enthalpy (the inlets' enthalpies weighed by flow), at
// the temperature where the host's flash meets that enthalpy (a rise in pressure takes work the
// start does not know: the mix's state stands there). Where an inlet is given as one phase that
// its flash at its state does not find (a liquid above its bubble point; beside the free water
// its side's block sets apart, the flash with that free water, whose dropped water is the block's
// and no phase the given one lacks), the flashed outlet leaves
// at the mix's pressure and enthalpy in the same way, and so do the blocks inside the side (below);
// its flash block then starts where its split holds that enthalpy (a component alone at its
// boiling point, kit/boiling_split.h). Otherwise, where the side's mixing block started at the
// temperature where its split holds the inlets' enthalpy (below), the flashed outlet and its block
// leave at that temperature and enthalpy, the mixed stream's state: across a phase change the
// flow-weighted temperature lies far from it. Then
//   - an outlet "VAP" takes the vapour of the host's flash of the mix at that temperature and
//     pressure (kit/tp_flash.h), "LIQ" its liquid (the flash block's phase outlets); any other
//     outlet an equal share of the mix; a stream the instance's balances leave out (the mixed
//     stream it forms inside, an outlet's copy or its true species) the whole mix; each at the
//     mix's temperature and pressure (the flashed outlet's above), with its
//     enthalpy and molar volume as a host fills a stream (kit/inlet_fill.h: the property call of
//     its phase, a flashed stream's from its own flash), its fractions over its own components;
//   - a flash block ("<side.>FLASH.<word>", kit/stream_tables.h, or the embedded block's
//     "<side.>FLASH.V.<word>" and "L.<word>", vectors by component name) takes the slots the library's
//     initialisation flash of the mix gives it (KAV_FLASHINI, as a model's own start does), at
//     the code and free-water place its slots lay out (kit/flash_block_start.h, block_code: a
//     liquid's block with free water, found by its liquid's share, flashes as a liquid; a liquid's
//     block with electrolyte chemistry, which has no split, is found by its liquid's flow, a
//     vapour's by its vapour's flow beside its salts), or at
//     the phase code and with the free water of the stream it describes where that stream names
//     them (the stream that names the block, Stream::flash_block, else the side's flashed outlet;
//     a mixing block of three phases, or of two liquids one water-rich, and so the block of an
//     outlet whose rows pass it the inlets' enthalpy (Stream::inlets_enthalpy, a pump's), at the
//     temperature where its split's enthalpy meets the inlets' with the water-rich liquid there,
//     with that stream's temperature and the inlets' enthalpy): split,
//     flows, temperatures, pressures, phase compositions and their sums, enthalpies, molar volumes
//     and fugacity coefficients; a block with a water-rich liquid of every component (three
//     phases) takes them from the flash with the mix's water as free water, the two liquids then
//     sharing water and the other components as their fugacities give them, with the three
//     phases' fractions (kit/flash_block_start.h); a block's electrolyte chemistry starts with
//     its salts dissolved and no reaction run, the slots its rows define (activity coefficients,
//     equilibrium constants, salt properties) from those rows at the values started
//     (kit/electrolyte_start.h).
// Each side's streams and blocks take that side's property options (Instance::side_thermo_options:
// an exchanger's sides have their own, whose component ranges are each side's list); a block
// under a side's prefix ("COLD.MIX.", the side's mixed inlets) takes its enclosing side's inlets
// and options, at the inlets' own state (no let-down to the side's outlet, whose code it does not
// take; at their enthalpy where an inlet lies off its flash, as above).
// Nothing is started where an inlet of the side has a variable without a value, where its mole
// fractions are no fractions (component flows), where the units of the streams differ, or where
// the property calls or the flash count errors; the free-water outlet and words the rule does not
// name (mass and volume flows, slacks, entrainments) are left as they are.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// The (position, value) pairs for the variables without a value (known[position - 1] false) that
// the rule gives; x holds the instance's values, labels and units its labels and units.
std::vector<std::pair<Int, double>> inlet_start(Instance& instance, const std::vector<std::string>& labels,
                                                const std::vector<std::string>& units, const std::vector<double>& x,
                                                const std::vector<bool>& known);

}  // namespace qrorb::kit
