// Host API for the Jacobian's direction map.
#pragma once

#include <cstdint>
#include <span>

#include "qrorb/export.h"

namespace qrorb::host {

// Column colouring of a model's sparsity pattern (greedy, in variable order): variables that
// share no equation share a colour, so one direction of a JAC call carries them all.
// rows[k], cols[k] (1-based equation and variable of entry k); entries outside 1..nvar are
// ignored. Writes each variable's colour, 1-based, into colours (nvar values; a variable in no
// entry still gets a colour) and returns the number of colours; 0 for nvar <= 0 or colours too short.
QRORB_API std::int64_t colour_columns(std::int64_t nvar, std::span<const std::int64_t> rows,
                                      std::span<const std::int64_t> cols, std::span<std::int64_t> colours);

}  // namespace qrorb::host
