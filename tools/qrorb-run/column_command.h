// The "column" statements: a distillation column described tray by tray, then made a COLUMN
// instance of the kit and checked once through it.
#pragma once

#include "case_file.h"
#include "commands.h"

namespace qrorb::run {

// column trays N PHASE | feed TRAY FLASH FLOW T P Z... | vdraw TRAY FLOW | ldraw TRAY FLOW |
//        pumparound DRAWTRAY DRAWPHASE RETURNTRAY RETURNPHASE | coolers TRAY... | heaters TRAY... |
//        pressures TRAY... | effa|effb|effc ENTRY... | profile TRAY V L T P X... | evaluate
// T in F, P in PSIA, flows in lbmol/h. Each statement but "evaluate" gives one of the COLUMN
// instance's option words (a feed, draw, pumparound or profile statement one row of its table);
// "evaluate" makes the instance (named COLUMN, then COLUMN2 ...), checks it at the state its
// profiles give and adds it to the instances a later "solve" solves. Returns the errors the
// library counted.
int column(Session& session, const Statement& st);

}  // namespace qrorb::run
