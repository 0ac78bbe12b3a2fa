// A physical check of a solved instance: an outlet substream whose property call takes one phase
// (a vapour outlet, or a liquid one, at the code a host fills it with) while the root that call
// finds at its state is the other phase's.
// Where the cubic has one root only, both calls return it: a vapour stream at a state where only
// the liquid's root exists carries the liquid's enthalpy and molar volume beside a vapour
// fraction of 1.
#pragma once

#include "kit/flowsheet.h"

namespace qrorb::run {

// Prints a "root not physical" line for each such stream of the member; returns the lines printed
// and adds the property calls' errors to errors.
long long say_streams_in_another_phase(kit::Member& m, kit::Int& errors);

}  // namespace qrorb::run
