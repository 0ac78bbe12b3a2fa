// The derivative twin of the column's residual walk: the walk's template on the forward-mode
// type. Its caller, the column's Jacobian driver, knows the column's variable count and the
// property record's length, which the residual routine's own arguments do not carry.
#pragma once

#include <cstdint>

#include "column/colres_entry.h"

namespace qrorb::jac {
class PassLoop;
}

namespace qrorb::column {

// Above this many bytes the derivative walk's state is taken as not staying in a core's cache
// from one tray to the next (at first half of the 1 MB second-level cache of the machines it is
// tuned on): X is then held in a window over the trays' blocks, and the Jacobian's rows go
// straight into its values instead of through the residual block. Below it both stay whole,
// which costs fewer instructions. Tests lower it to run small columns the way of large ones.
std::int64_t& walk_cache_bytes();

// The derivative arrays of the walk's active arguments: X and F, the two property records, the
// two fugacity-coefficient vectors and the K values, each with one row per direction and the
// leading dimension ld. With a direction map, X's seeds come from it instead of x: variable v
// moves along direction dir_map[v] - offset when that lies in 1..g_p (one pass of the host's
// coloured directions).
struct ColresGradients {
  Int g_p = 0, nvar = 0, nr = 0, ld = 1;
  const Int* dir_map = nullptr;
  Int offset = 0;
  const double* x = nullptr;
  double* f = nullptr;
  double *res1 = nullptr, *res2 = nullptr, *phi1 = nullptr, *phi2 = nullptr, *k = nullptr;
  // With a pass loop, each residual row's derivatives go into its Jacobian values as the walk
  // writes the row (PassLoop::gather_row), and f's derivative block is not written.
  jac::PassLoop* rows_to_values = nullptr;
};

// Rewrites F and the other outputs of the residual routine with the same values, and writes the
// derivatives of every row written and of the property outputs along directions 1..g_p. More
// than 100 directions: the shared guard line and a stop.
void colres_twin(const ColresGradients& g, QRORB_COLRES_PARAMS);

}  // namespace qrorb::column
