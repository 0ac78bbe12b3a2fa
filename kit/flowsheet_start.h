// The start of a solve's variables, before the solver runs: each instance the solve covers that
// no solve has covered yet takes start values for the variables that have none (no statement of
// the case gave one, nor the instance's own start unless that stands in for a case's,
// Instance::start_stands_in) from its inlets (kit/inlet_start.h), instance after instance until
// none gains another (an outlet started this way is the next instance's inlet); then each takes
// the values its rows define from the values it has (its implied_start). Held variables keep
// their values throughout.
#pragma once

#include <string>
#include <vector>

#include "kit/flowsheet.h"

namespace qrorb::kit {

struct SolveStart {
  // Per member of the stacked system: the streams and flash blocks started from its inlets, by
  // the names that begin their labels ("OUT", "FLASH", "HOT.OUT"), with how many variables; and
  // the labels of the variables its implied_start changed.
  struct Started {
    std::vector<std::string> from_inlets;
    Int count = 0;
    std::vector<std::string> implied;
  };
  std::vector<Started> members;
  // The global variables (1-based) that still have no value (nor a stand-in's): they start at 0.
  std::vector<Int> unset;
};

SolveStart start_solve(const Flowsheet::Stacked& s, std::vector<double>& x);

}  // namespace qrorb::kit
