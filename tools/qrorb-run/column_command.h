// The "column" statements: a distillation column described tray by tray, then made a COLUMN
// instance of the kit and checked once through it.
#pragma once

#include "case_file.h"
#include "commands.h"

namespace qrorb::run {

// The statements and their words: docs/case-files.md ("The distillation column"). Each but
// "evaluate" gives one of the COLUMN instance's option words; "evaluate" makes the instance,
// checks it and adds it to the instances a later "solve" solves. Returns the errors the library
// counted.
int column(Session& session, const Statement& st);

}  // namespace qrorb::run
