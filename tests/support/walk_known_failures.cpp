// The known failures of the option walk and of the harness's checks on the families' tables: each
// a finding whose mend is being made, named by an id the commit that mends it cites. When a mend is
// in, its entries go (the long walk lists the entries that no longer catch a failure).
//
//   {type, configurations, check, failure text (a regular expression), finding}
//
// Configurations: "*" every one, a table configuration's label, or words the walk's
// configuration gives ("PHASE=4 NFW=9", "-NAME" for a word not given). Failure "crash": the check is
// not run; check "*": the configuration is not run (they crash the program).
#include "support/known_failures.h"

namespace qrorb::test {

const std::vector<KnownFailure>& known_failures() {
  // clang-format off
  static const std::vector<KnownFailure> list = {
      // Column: held solves that stall from the walk's start (not converged, no step lowering the
      // norm) where no fault of the rows or of the start was found and the physics leaves them
      // well posed: the first solves from the walk's one-row profile, and neighbours of each
      // (one word changed) solve.
      {"COLUMN", "walk36 FEEDS=2,1,100,230,15.9,0.5,0.5 PUMPAROUNDS=3,1,2,1 -LDRAWS", "Balances",
       "Newton's method from the first state", "issue 81: column held solves that stall from the walk's start"},
      {"COLUMN", "walk150 PUMPAROUNDS=3,1,1,-1 VDRAWS=3,5 EFFB=2,-4 EFFC=3,-4", "Balances",
       "Newton's method from the first state", "issue 81: column held solves that stall from the walk's start"},
      {"COLUMN", "walk58 WDRAWS=1 PUMPAROUNDS=3,1,1,-1 VDRAWS=3,5 HEATERS=3,4", "Balances",
       "Newton's method from the first state", "issue 81: column held solves that stall from the walk's start"},
      {"COLUMN", "walk88 WDRAWS=1 PUMPAROUNDS=3,1,2,-1 VDRAWS=3,5 EFFA=2,-4 EFFB=2,-4", "Balances",
       "Newton's method from the first state", "issue 81: column held solves that stall from the walk's start"},
      {"COLUMN", "walk115 LIST=2,1 SPARSITY=9 DIST=1,1 VDRAWS=2,5;3,5", "Balances",
       "Newton's method from the first state", "issue 81: column held solves that stall from the walk's start"},
      {"MIXER", "*", "Doors", "", "the mixer's option words keep checks apart from its reader's"},
      {"MATH", "*", "Balances", "", "held solves in the walk need a start of the calculator's own"},
      {"DUPL", "*", "Balances", "", "held solves in the walk need a start of the duplicator's own"},
      {"MIXER", "*", "Balances", "", "held solves in the walk need a start of the mixer's own"},
      {"SPLIT", "declarations", "Declarations", "LDC", "the splitter takes LDC with a file alone, which its walk never writes"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
