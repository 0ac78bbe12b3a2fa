// The structure a host probes near a state for an exchanger whose rows take the least or greatest
// of two values without smoothing: probed there, a row holds only the argument that is the
// extreme, and once a solve moves the extreme the coloured passes add the missing slope into
// another column. The same probe with those smoothings raised sees every argument; its rows and
// variables are the same, only the values differ.
#pragma once

#include <utility>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// A smoothing word: the GEN_OPT block that holds it and the word (counted from 0).
struct SmoothingWord {
  std::vector<Int>* gen;
  int word;
};

// Adds to entries the (row, variable) entries m's residuals show near x with each word below
// `least` in magnitude raised to it (the words restored after); nothing where none is below.
// Errors the probe counts are the host's own probe's, counted there.
void add_smoothed_structure(Instance& m, const std::vector<double>& x, const std::vector<SmoothingWord>& words,
                            double least, std::vector<std::pair<Int, Int>>& entries);

}  // namespace qrorb::kit
