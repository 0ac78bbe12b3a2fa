// The "column" statements: a distillation column described tray by tray, then evaluated once
// through the column's entry points.
#pragma once

#include "case_file.h"
#include "commands.h"

namespace qrorb::run {

// column trays N PHASE | feed TRAY FLASH FLOW T P Z... | vdraw TRAY FLOW | ldraw TRAY FLOW |
//        pumparound DRAWTRAY DRAWPHASE RETURNTRAY RETURNPHASE | coolers TRAY... | heaters TRAY... |
//        pressures TRAY... | effa|effb|effc ENTRY... | profile TRAY V L T P X... | evaluate
// T in F, P in PSIA, flows in lbmol/h. "evaluate" keeps the column at its start state for a later
// "solve" statement. Returns the errors the library counted.
int column(Session& session, const Statement& st);

}  // namespace qrorb::run
