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
      // The two-side exchanger's electrolyte side flashed (its phase, or its inlet mixing's) at the
      // walk's generic state: slopes of 1 in rows of 1e20 and more (HX1).
      {"HTXCH", "HOTCHEM=1", "Jacobian", "JAC 1, central difference 0[)\\n]|central difference -?[0-9.]+e\\+[2-9][0-9]", "HX1"},
      {"HTXCH", "COLDCHEM=1", "Jacobian", "JAC 1, central difference 0[)\\n]|central difference -?[0-9.]+e\\+[2-9][0-9]", "HX1"},
      {"HTXCH", "HOTCHEM=1", "Twin", "got evaluates to 1,\\s*want evaluates to 0,|want evaluates to -?[0-9.]+e\\+[2-9][0-9]", "HX1"},
      {"HTXCH", "COLDCHEM=1", "Twin", "got evaluates to 1,\\s*want evaluates to 0,|want evaluates to -?[0-9.]+e\\+[2-9][0-9]", "HX1"},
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
      // The assay's windowed fit of order 4 on a D1160 curve (AS1): at one generic state its Newton
      // evaluation runs past 30 steps and counts an error per further step, as the library defines
      // it; at the other the twin is right and the walk's difference step of 1e-4 is too coarse for
      // the curve (the central differences meet the twin as the step's square).
      {"ASSAY", "METHOD=2 ORDER=4 LEFTOUT=3 D1160=10,30", "Residuals", "RES counted errors", "AS1"},
      {"ASSAY", "METHOD=2 ORDER=4 LEFTOUT=3 D1160=10,30", "Jacobian", "", "AS1"},
      {"ASSAY", "METHOD=2 ORDER=4 LEFTOUT=3 D1160=10,30", "Twin", "", "AS1"},
      {"ASSAY", "METHOD=2 ORDER=4 LEFTOUT=3 D1160=10,30", "TwoInstances", "errors", "AS1"},
      // The option walk's configurations (WALK_FINDINGS.txt).
      // The electrolyte three-phase case under the complementarity form with KEY, a solid and a
      // narrowed range in K and Pa: one slope 3.6e-3 off the central differences at one of the long
      // walk's states (F14). The vapour property call's slope by its composition is the difference
      // bridge's one-sided quotient at the step 1e-6 v, and the row (-312260) rounds by 5.8e-11:
      // JAC 0.0230747 is the row's own forward quotient at that step, against 0.0229894 where the
      // central differences converge (steps 1e-3..1e-4); quotients at 1e-5 v and 1e-4 v read
      // 0.0229955 and 0.0229893. The twin check sees the same entry.
      {"FLASHENT", "PHASE=3 FORM=COMPLEMENTARITY KEY=1 DIST=1,3 TUNIT=K PUNIT=Pa", "Jacobian", "central difference", "F14"},
      {"FLASHENT", "PHASE=3 FORM=COMPLEMENTARITY KEY=1 DIST=1,3 TUNIT=K PUNIT=Pa", "Twin", "d row 7 / d variable 35", "F14"},
      {"COLUMN", "-LDRAWS", "Balances", "numerically singular", "C4"},
      {"REQUIL", "PHASE=0", "Balances", "Newton's method", "R7"},
      {"REQUIL", "PHASE=3", "Balances", "Newton's method", "R7"},
      {"REQUIL", "PHASE=-2", "Balances", "Newton's method", "R7"},
      // The flashed inlet's heat capacity at a generic state (about 60 Pa) carries rounding of the
      // property system's own differences: its pressure quotient is 0.023, -0.0037, 0.0011 and 0 at
      // steps 1e-5, 1e-4, 3e-4 and 1e-3 against JAC's -0.0000155.
      {"COMPR", "MIXPHASE=0", "Jacobian", "JAC -?[0-9.]+e-05, central difference", "CP2"},
      {"COMPR", "MIXPHASE=0", "Twin", "got evaluates to -?[0-9.]+e-05,", "CP2"},
      // The library's behaviour (docs/host-notes.md): the turbine's design-composition warning on
      // every residual call and derivative pass.
      {"TURB", "DESIGNCOMP=0", "Jacobian", "Warning in TURBINE Routine", "TB1"},
      // The pump's electrolyte outlet flash (PHASE 0 or -2): at the walk's generic states a row of
      // the flash is of order 1E30 to 1E65, where central differences resolve nothing.
      {"PUMP", "CLASSES=1,3,3,4 PHASE=0", "Jacobian", "central difference", "PU1"},
      {"PUMP", "CLASSES=1,3,3,4 PHASE=0", "Twin", "want evaluates", "PU1"},
      {"PUMP", "CLASSES=1,3,3,4 PHASE=-2", "Jacobian", "central difference", "PU1"},
      {"PUMP", "CLASSES=1,3,3,4 PHASE=-2", "Twin", "want evaluates", "PU1"},
      // The tables' configurations: variables no row of the pattern uses and the model names not
      // free (T-<type>-rows), configurations with start values that do not solve under a rule of
      // their table (T-<type>-solve).
      {"MHEATX", "*", "VariablesInRows", "variable [0-9]+ ENTRY[0-9]+\\.[QT]\\([0-9]+\\) enters no row of the twin's structure", "MX1"},
      {"TRADP", "*", "VariablesInRows", "variable [0-9]+ (VALVE_WT_A|VALVE_K_OPEN|VALVE_K_CLOSED|VALVE_WT_B) enters no row", "TR1"},
      // The splitter with inlets mixed in front has no pattern of its own (the mixing block's rows),
      // and the structure at the walk's states misses a flow code's SPEC on its other pieces.
      {"SPLIT", "MIX=1", "VariablesInRows", "variable [0-9]+ OUT[0-9]+(/[0-9]+)?\\.SPEC enters no row of the twin's structure", "T-SPLIT-rows"},
      {"SPLIT", "MIX=2", "VariablesInRows", "variable [0-9]+ OUT[0-9]+(/[0-9]+)?\\.SPEC enters no row of the twin's structure", "T-SPLIT-rows"},
      {"SPLIT", "MIX=3", "VariablesInRows", "variable [0-9]+ OUT[0-9]+(/[0-9]+)?\\.SPEC enters no row of the twin's structure", "T-SPLIT-rows"},
      {"FLASHENT", "electrolyte_liquid", "HeldSolves", "singular", "T-FLASHENT-solve"},
      {"FLASHENT", "electrolyte_three_phases", "HeldSolves", "singular", "T-FLASHENT-solve"},
      {"FLASHENT", "electrolyte_vapour_liquid", "HeldSolves", "singular", "T-FLASHENT-solve"},
      {"FLASHENT", "two_inlets_mixed", "HeldSolves", "not\\ converged", "T-FLASHENT-solve"},
      {"COLUMN", "enthalpy_reference_feed_drops_draw_volumes", "HeldSolves", "not\\ converged", "T-COLUMN-solve"},
      {"COLUMN", "free_water_draw", "HeldSolves", "not negative", "T-COLUMN-solve"},
      {"COLUMN", "pumparound_return_on_the_feed_tray_started", "HeldSolves", "singular|not\\ converged", "T-COLUMN-solve"},
      {"COLUMN", "two_phase_code_trays", "HeldSolves", "singular", "T-COLUMN-solve"},
      {"REQUIL", "flashed", "HeldSolves", "singular", "T-REQUIL-solve"},
      // The clipped three-phase split with a free-water index from the reactor's own start: the
      // three phase fractions move together (R9, the solve left open).
      {"REQUIL", "three_phases_clipped_free_water_index", "HeldSolves", "singular", "R9"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
