// The "solve" statement: the model set up by the statement before it solved by the host's Newton
// solver, each iteration printed, then the solved state and its balances checked independently.
#pragma once

#include "case_file.h"
#include "commands.h"

namespace qrorb::run {

// The statement's words: docs/case-files.md ("Solving").
// Solves what the last set-up statement set up: the flash block of a "flash" statement from the
// state that statement solved (else from its initialisation estimate), or the instances of the "model" and "column evaluate" statements from the
// values the case gave (each one's RES and JAC on its own pattern, else the probed one), then
// prints each report. The variables named after FIX keep their values, and so do those each
// instance's own specification holds. Returns the errors the library counted; throws
// std::runtime_error for a statement it cannot use or a system it cannot solve.
int solve(Session& session, const Statement& st);

}  // namespace qrorb::run
