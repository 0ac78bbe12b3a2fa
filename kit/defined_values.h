// Start values of variables that the model's own rows define one each (an activity coefficient,
// a logarithm of an equilibrium constant, a salt's enthalpy or molar volume): each takes the
// value that makes its defining row vanish at the other values of x, so that a host starting a
// block needs no copy of the property calls behind those rows.
//
// A variable's defining row is one in which its slope is exactly 1 (the rows read "X - f(...)")
// and no other variable asked for has a slope; the variables are solved for by Newton steps on
// themselves alone, the twin giving the slopes (in passes of at most 100 directions, as many as
// the twin carries). A variable without such a row keeps its value.
#pragma once

#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// The (position, value) pairs for the asked positions (1-based) that a defining row gives; none
// where the residuals or the twin count errors.
std::vector<std::pair<Int, double>> values_rows_define(Instance& instance, std::vector<double> x,
                                                       const std::vector<Int>& positions);

}  // namespace qrorb::kit
