// "solve" after a "column evaluate" statement: the column solved by the host's Newton solver from
// its start state, holding the variables its default specification string marks and those the
// statement adds, then its solved state and its balances checked independently.
#pragma once

#include "case_file.h"
#include "commands.h"

namespace qrorb::run {

// Solves the session's column (positions after FIX add to the specification string's "N"
// variables); prints each iteration, the solved trays, duties and products, and the whole
// column's component and energy balances and every tray's equilibrium from fresh property calls.
// Returns the errors the library counted; throws std::runtime_error for a system it cannot solve.
int solve_column(const Statement& st, Session& session);

}  // namespace qrorb::run
