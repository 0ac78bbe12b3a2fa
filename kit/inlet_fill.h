// How a host fills a stream it is given from its state: its molar enthalpy and volume from its
// phase code, temperature, pressure and composition. The model harness filling an instance's
// inlets, the inlet start (kit/inlet_start.h) filling the streams it starts and the command-line
// host filling a stream statement all call this one mapping, so that a stream reaches a model with
// the same values whichever of them filled it.
//   - code 1 (vapour), -1 (liquid), -4 (one phase without equilibrium) and any code that is no
//     mixture's: the property call of that code;
//   - a code of mixed phase (0 vapour-liquid, -2 liquid-liquid, 3 vapour-liquid-free water): the
//     host's isothermal flash at the state (kit/tp_flash.h), each phase's values weighed by its
//     share; a feed the flash finds one phase is that phase; a flash that does not converge counts
//     one error;
//   - a stream carrying a solid (Stream::solid) holds the fluid's values and the solid's (the
//     property call of the solid, kit/solid_block_start.h) weighed by the solid's share, as the
//     rows blend them.
//   - a substream its class names other than "MIXED" (Stream::single_phase_substream): code -4,
//     the one phase without equilibrium its rows take, whatever the stream's phase.
// Temperatures, pressures and the results are in the units of the options' words.
#pragma once

#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// The phase code a host fills the stream at: for a substream its class names other than "MIXED"
// the code its rows call it at (models::kSinglePhaseSubstream, whatever the stream's phase); else
// 0 where the stream is of mixed phase (Stream::phase 0: a flashed stream, or an inlet given in no
// single phase), and its one phase's code otherwise.
Int fill_code(const Stream& s);

// Whether a code is one of mixed phase, which the fill flashes.
bool fills_by_flash(Int code);

// Molar enthalpy and volume of a stream of components ids at fractions z, t and p, filled at code;
// solid: the components of the solid blended into it (empty: none); solid_apart: the stream's rows
// take its fluid without the solid's components (Stream::solid_apart), so the fluid's values are
// those of what the solid leaves. Errors of the property calls and of the flash add to err.
std::pair<double, double> fill_properties(const std::vector<Int>& thermo_opt, Int code, const std::vector<Int>& ids,
                                          const std::vector<double>& z, double t, double p,
                                          const std::vector<Int>& solid, Int& err, bool solid_apart = false);

// The property options a host fills the stream with: those of its side, the name before the
// stream's last dot (Instance::side_thermo_options: an exchanger's sides each have their own);
// none where the instance has none.
std::vector<Int>* fill_options(Instance& instance, const Stream& s);

}  // namespace qrorb::kit
