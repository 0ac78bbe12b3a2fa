// The "flash" statement: a stream flashed by the initialisation flash, then its flash block at
// that state (sizes, slot positions, residuals and the Jacobian check).
#pragma once

#include "case_file.h"
#include "commands.h"

namespace qrorb::run {

// The statement's words: docs/case-files.md ("The flash block").
// Returns the errors the library counted; throws std::runtime_error for a statement it cannot use.
int flash(Session& session, const Statement& st);

}  // namespace qrorb::run
