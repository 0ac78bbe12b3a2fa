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
    // vlwt1-psets: the analyzer's property sets over a vapour with a trace of water beside free
    // water that holds none of it (FILE=VLWT1), at the start a host makes from the inlet: the
    // component volumes' row takes a derivative of 0.088 by one variable where the differences
    // give 0, in every form; the liquid density's derivatives in the complementarity form are some
    // 20 times the differences' (-8.1e12 against -4.1e8). The same sets beside free water that
    // holds a share (VLWR1) pass.
    {"ANLZR", "FILE=VLWT1 PSETS=COMPVOL", "Jacobian", "central difference", "vlwt1-psets"},
    {"ANLZR", "FILE=VLWT1 PSETS=COMPVOL", "Twin", "central difference", "vlwt1-psets"},
    {"ANLZR", "FILE=VLWT1 PSETS=LIQPROPS,COMPVOL", "Jacobian", "central difference", "vlwt1-psets"},
    {"ANLZR", "FILE=VLWT1 PSETS=LIQPROPS,COMPVOL", "Twin", "central difference", "vlwt1-psets"},
    {"ANLZR", "FILE=VLWT1 FORM=COMPLEMENTARITY PSETS=LIQPROPS", "Jacobian", "central difference", "vlwt1-psets"},
    {"ANLZR", "FILE=VLWT1 FORM=COMPLEMENTARITY PSETS=LIQPROPS", "Twin", "central difference", "vlwt1-psets"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
