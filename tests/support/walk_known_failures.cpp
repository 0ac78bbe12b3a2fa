// The known failures of the option walk and of the harness's checks on the families' tables: each
// a finding of tests/support/WALK_FINDINGS.txt whose mend is being made elsewhere. When a mend is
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
      // The multistream exchanger's grid with a temperature tolerance of 0 (TOL's default): where
      // profile temperatures tie, the monotone tables hold equal abscissas (MX2).
      {"MHEATX", "TOL=0", "Jacobian", "nan", "MX2"},
      {"MHEATX", "-TOL", "Jacobian", "nan", "MX2"},
      {"MHEATX", "TOL=0", "Twin", "nan", "MX2"},
      {"MHEATX", "-TOL", "Twin", "nan", "MX2"},
      // Their NaN rows hold every variable: the twin's structure exceeds NNZ, a phase's words share
      // every row, and the twin differs from itself (NaN against NaN) after the other instance.
      {"MHEATX", "TOL=0", "Structure", "nonzeros found by the twin", "MX2"},
      {"MHEATX", "-TOL", "Structure", "nonzeros found by the twin", "MX2"},
      {"MHEATX", "TOL=0", "FlashLabels", "in a row with", "MX2"},
      {"MHEATX", "-TOL", "FlashLabels", "in a row with", "MX2"},
      {"MHEATX", "TOL=0", "TwoInstances", "twin after the other instance", "MX2"},
      {"MHEATX", "-TOL", "TwoInstances", "twin after the other instance", "MX2"},
      // A grid of 100 intervals: the differences' steps cross the interpolation's intervals (MX1).
      {"MHEATX", "GRID=100", "Jacobian", "", "MX1"},
      {"MHEATX", "GRID=100", "Twin", "", "MX1"},
      // The option walk's configurations (WALK_FINDINGS.txt).
      // The tables' configurations: variables no row of the pattern uses and the model names not
      // free (T-<type>-rows), configurations with start values that do not solve under a rule of
      // their table (T-<type>-solve).
      {"MHEATX", "*", "VariablesInRows", "variable [0-9]+ ENTRY[0-9]+\\.[QT]\\([0-9]+\\) enters no row of the twin's structure", "MX1"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
