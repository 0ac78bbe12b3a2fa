// The start of a solve's variables, before the solver runs: each instance the solve covers that
// no solve has covered yet takes start values for the variables that have none (no statement of
// the case gave one, nor the instance's own start unless that stands in for a case's,
// Instance::start_stands_in) from its inlets (kit/inlet_start.h), instance after instance until
// none gains another (an outlet started this way is the next instance's inlet); then each takes
// the values its rows define from the values it has (its implied_start). Held variables keep
// their values throughout.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/flowsheet.h"
#include "kit/instance.h"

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

// What a solve's start gives one instance, in its own variables (1-based positions, its own
// units), as start_solve takes it for each member. x holds its values, known whether each has one
// and held whether the solve holds it: a held variable keeps the value it is held at (a drop held
// at 0 is not the one the rows' smoothing would give it), whether or not a statement gave it.
// The values its inlets give (kit/inlet_start.h) to the variables without a value and not held.
std::vector<std::pair<Int, double>> start_from_inlets(Instance& instance, const std::vector<std::string>& labels,
                                                      const std::vector<std::string>& units,
                                                      const std::vector<double>& x, const std::vector<bool>& known,
                                                      const std::vector<bool>& held);
// The values its rows define from x (Instance::implied_start) for the variables not held.
std::vector<std::pair<Int, double>> start_from_rows(Instance& instance, const std::vector<double>& x,
                                                    const std::vector<bool>& held);

}  // namespace qrorb::kit
