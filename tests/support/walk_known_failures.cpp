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
      // The option walk's configurations (WALK_FINDINGS.txt).
      {"MIXER", "PHASE=0 CLASS=MIXED,CISOLID LISTS2=4,5;;5,4", "*", "", "M1"},
      {"MIXER", "PHASE=7 CLASS=MIXED,CISOLID LISTS2=4,5;;5,4", "*", "", "M1"},
      {"MIXER", "CLASS=MIXED,CISOLID", "Layout", "stream OUT: position [0-9]+ outside the variables", "M2"},
      {"MIXER", "LISTS=1,2,2;1,2,3;1,2,3", "Refusal", "taken", "M3"},
      {"MIXER", "LISTS=1,2,3;2,9,1;1,2,3", "Refusal", "taken", "M4"},
      {"MIXER", "LISTS=1,2,3;2,9,1;1,2,3", "VariablesInRows", "IN2\\.X\\(\\) enters no row", "M4"},
      {"MIXER", "NIN=3 LISTS=1,2,3;2,4,1;1,2,3", "*", "", "M5"},
      {"MIXER", "NFW=2", "Refusal", "taken", "M6"},
      {"MIXER", "NFW=9", "Refusal", "taken", "M6"},
      {"MIXER", "DIST=0,3", "Refusal", "taken", "M7"},
      {"MIXER", "DIST=1,9", "Refusal", "taken", "M7"},
      {"MIXER", "DIST=3,1", "Refusal", "taken", "M7"},
      {"MIXER", "NFW=3 DIST=1,2", "Refusal", "taken", "M8"},
      {"MIXER", "LISTS=1;1;1 NFW=3", "Refusal", "taken", "M9"},
      {"MIXER", "*", "VariablesInRows", "variable [0-9]+ IN[0-9/]+\\.X\\([A-Z]+\\) enters no row", "M10"},
      {"MIXER", "MASSUNIT=NOSUCH", "Report", "", "M11"},
      {"MIXER", "LDC=2", "Refusal", "taken", "M12"},
      {"STRM", "NFW=3 COMPLEMENTARITY=1", "*", "", "S1"},
      {"STRM", "STDVOL=9", "*", "", "S2"},
      {"STRM", "LIST= PHASE=0", "*", "", "S3"},
      {"STRM", "LIST=1,1,2", "Refusal", "taken", "S4"},
      {"STRM", "LIST=1,1,2", "Layout", "label OUT\\.SPEC\\(BENZENE\\) twice", "S4"},
      {"STRM", "LIST=1,9", "Refusal", "taken", "S5"},
      {"STRM", "LIST=1,9", "Report", "", "S5"},
      {"STRM", "NFW=2", "Refusal", "taken", "S6"},
      {"STRM", "DIST=0,3", "Refusal", "taken", "S7"},
      {"STRM", "DIST=1,9", "Refusal", "taken", "S7"},
      {"STRM", "DIST=3,1", "Refusal", "taken", "S7"},
      {"STRM", "MASSUNIT=NOSUCH", "Report", "", "S8"},
      {"STRM", "VOLUNIT=NOSUCH", "Report", "", "S8"},
      {"STRM", "LDC=2", "Refusal", "taken", "S9"},
      {"STRM", "SG=0.88,0.87,0.5", "Refusal", "taken", "S10"},
      {"STRM", "COMPACT=1", "VariablesInRows", "BLOCK\\.[0-9]+ enters no row", "S11"},
      {"STRM", "COMPACT=2", "VariablesInRows", "BLOCK\\.[0-9]+ enters no row", "S11"},
      {"STRM", "LIST=", "VariablesInRows", "OUT\\.SUM enters no row", "S12"},
      {"STRM", "CLASS=MIXED,CISOLID -LIST2", "VariablesInRows", "OUT/2\\.SUM enters no row", "S13"},
      {"SPLIT", "MIXCHEM=1 -MIX", "Boxes", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIX=1 MIXCHEM=1", "Boxes", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIX=1 MIXCHEM=1", "Refusal", "taken", "SP1"},
      {"SPLIT", "MIX=1 MIXCHEM=1", "Jacobian", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIX=2 MIXCHEM=1", "Boxes", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIX=2 MIXCHEM=1", "Refusal", "taken", "SP1"},
      {"SPLIT", "MIX=2 MIXCHEM=1", "Jacobian", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIX=3 MIXCHEM=1", "Boxes", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIX=3 MIXCHEM=1", "Refusal", "taken", "SP1"},
      {"SPLIT", "MIX=3 MIXCHEM=1", "Jacobian", "electrolyte chemistry without", "SP1"},
      {"SPLIT", "MIXCHEM=1", "VariablesInRows", "IN1\\.X\\([A-Z]+\\) enters no row", "T-SPLIT-rows"},
      {"SPLIT", "COMPONENTS=1,2 GRPPOS=1,3", "Refusal", "without an ERROR box", "SP2"},
      {"SPLIT", "COMPONENTS=1,1,2", "Refusal", "taken", "SP3"},
      // The tables' configurations: variables no row of the pattern uses and the model names not
      // free (T-<type>-rows), configurations with start values that do not solve under a rule of
      // their table (T-<type>-solve).
      {"ANLZR", "*", "VariablesInRows", "variable [0-9]+ (IN[0-9]+\\.V) enters no row", "T-ANLZR-rows"},
      {"ASSAY", "*", "VariablesInRows", "variable [0-9]+ (X\\(NHEXANE\\)) enters no row", "T-ASSAY-rows"},
      {"CCOMP", "*", "VariablesInRows", "variable [0-9]+ (CASE[0-9]+\\.LOSSP[0-9]+|S[0-9]+\\.DIAM|S[0-9]+\\.EFFP[0-9]+|S[0-9]+\\.HEADP[0-9]+|S[0-9]+\\.SURGEP[0-9]+) enters no row", "T-CCOMP-rows"},
      {"CLCHNG", "*", "VariablesInRows", "variable [0-9]+ (IN\\.CISOLID\\.FLOW|IN\\.CISOLID\\.H|IN\\.CISOLID\\.P|IN\\.CISOLID\\.T|IN\\.CISOLID\\.V|IN\\.CISOLID\\.X\\(BENZENE\\)|IN\\.CISOLID\\.X\\(EBENZENE\\)|IN\\.CISOLID\\.X\\(H[0-9]+\\)|IN\\.CISOLID\\.X\\(TOLUENE\\)|IN\\.CISOLID\\.X\\(WATER\\)|IN\\.MIXED\\.X\\(PROPANE\\)) enters no row", "T-CLCHNG-rows"},
      {"CMAP", "*", "VariablesInRows", "variable [0-9]+ (IN\\.V) enters no row", "T-CMAP-rows"},
      {"COLUMN", "*", "VariablesInRows", "variable [0-9]+ (BLOCK\\.9|EFFB[0-9]+|FEED[0-9]+\\.P|FEED[0-9]+\\.T|FEED[0-9]+\\.V) enters no row", "T-COLUMN-rows"},
      {"COMPR", "*", "VariablesInRows", "variable [0-9]+ (EFFCRV\\.MULT\\([0-9]+\\)|HEADCRV\\.MULT\\([0-9]+\\)|IN[0-9]+\\.T|IN[0-9]+\\.V|LOSSCRV\\.MULT\\([0-9]+\\)) enters no row", "T-COMPR-rows"},
      {"CSPLT", "*", "VariablesInRows", "variable [0-9]+ (IN/[0-9]+\\.P|IN/[0-9]+\\.T|IN/[0-9]+\\.V|IN\\.V) enters no row", "T-CSPLT-rows"},
      {"FLASHENT", "*", "VariablesInRows", "variable [0-9]+ (FLASH\\.ENT_L_IN_V|FLASH\\.ENT_L_IN_V\\([0-9]+\\)|FLASH\\.ENT_S_IN_V|FLASH\\.ENT_V_IN_L|FLASH\\.ENT_W_IN_L|FLASH\\.ENT_W_IN_V\\([0-9]+\\)|IN[0-9]+/[0-9]+\\.FLOW|IN[0-9]+/[0-9]+\\.H|IN[0-9]+/[0-9]+\\.MASS|IN[0-9]+/[0-9]+\\.V|IN[0-9]+/[0-9]+\\.VOLU|IN[0-9]+/[0-9]+\\.X\\(EBENZENE\\)|IN[0-9]+/[0-9]+\\.X\\(PROPANE\\)|IN[0-9]+\\.MASS|IN[0-9]+\\.SOLID\\.FRAC|IN[0-9]+\\.SOLID\\.X\\(EBENZENE\\)|IN[0-9]+\\.SOLID\\.X\\(PROPANE\\)|IN[0-9]+\\.SOLID\\.X\\(WATER\\)|IN[0-9]+\\.T|IN[0-9]+\\.V|IN[0-9]+\\.VOLU|IN[0-9]+\\.X\\(EBENZENE\\)|TRUE\\.FLOW|TRUE\\.H|TRUE\\.P|TRUE\\.T|TRUE\\.V|TRUE\\.X\\(BENZENE\\)|TRUE\\.X\\(CL\\-\\)|TRUE\\.X\\(EBENZENE\\)|TRUE\\.X\\(NACL\\(S\\)\\)|TRUE\\.X\\(NA\\+\\)|TRUE\\.X\\(TOLUENE\\)|TRUE\\.X\\(WATER\\)) enters no row", "T-FLASHENT-rows"},
      {"FLNG", "*", "VariablesInRows", "variable [0-9]+ (O\\.V) enters no row", "T-FLNG-rows"},
      {"GLOBALPARAM", "*", "VariablesInRows", "variable [0-9]+ (P[0-9]+) enters no row", "T-GLOBALPARAM-rows"},
      {"HTXCH", "*", "VariablesInRows", "variable [0-9]+ (COLD\\.IN[0-9]+\\.T|COLD\\.IN[0-9]+\\.V|COLD\\.IN\\.V|HOT\\.IN/[0-9]+\\.P|HOT\\.IN/[0-9]+\\.T|HOT\\.IN/[0-9]+\\.V|HOT\\.IN[0-9]+/[0-9]+\\.P|HOT\\.IN[0-9]+/[0-9]+\\.T|HOT\\.IN[0-9]+/[0-9]+\\.V|HOT\\.IN[0-9]+\\.T|HOT\\.IN[0-9]+\\.V|HOT\\.IN\\.V|U\\.ZONE[0-9]+) enters no row", "T-HTXCH-rows"},
      {"HUMID", "*", "VariablesInRows", "variable [0-9]+ (S\\.H|S\\.V) enters no row", "T-HUMID-rows"},
      {"MEAS", "*", "VariablesInRows", "variable [0-9]+ (M[0-9]+\\.V[0-9]+|SOURCE) enters no row", "T-MEAS-rows"},
      {"MHEATX", "*", "VariablesInRows", "variable [0-9]+ (ENTRY[0-9]+\\.Q\\([0-9]+\\)|ENTRY[0-9]+\\.T\\([0-9]+\\)|S[0-9]+\\.IN\\.V) enters no row", "T-MHEATX-rows"},
      {"MIXER", "*", "VariablesInRows", "variable [0-9]+ (IN[0-9]+/[0-9]+\\.P|IN[0-9]+/[0-9]+\\.T|IN[0-9]+/[0-9]+\\.V|IN[0-9]+\\.T|IN[0-9]+\\.V|IN[0-9]+\\.X\\(EBENZENE\\)) enters no row", "T-MIXER-rows"},
      {"MSRC", "*", "VariablesInRows", "variable [0-9]+ (S) enters no row", "T-MSRC-rows"},
      {"PACDP", "*", "VariablesInRows", "variable [0-9]+ (BLOCK\\.35|BLOCK\\.36|BLOCK\\.37|BLOCK\\.42|BLOCK\\.43|BLOCK\\.44|BLOCK\\.45|PACKING_TYPE) enters no row", "T-PACDP-rows"},
      {"PROPSET", "*", "VariablesInRows", "variable [0-9]+ (FLOW|P|T) enters no row", "T-PROPSET-rows"},
      {"PUMP", "*", "VariablesInRows", "variable [0-9]+ (IN/[0-9]+\\.P|IN/[0-9]+\\.T|IN/[0-9]+\\.V|IN[0-9]+\\.T|IN[0-9]+\\.V|IN\\.V|SCALE|SPEED) enters no row", "T-PUMP-rows"},
      {"REQUIL", "*", "VariablesInRows", "variable [0-9]+ (IN/[0-9]+\\.P|IN/[0-9]+\\.T|IN/[0-9]+\\.V|IN\\.T|IN\\.V) enters no row", "T-REQUIL-rows"},
      {"SPLIT", "*", "VariablesInRows", "variable [0-9]+ (IN[0-9]+/[0-9]+\\.P|IN[0-9]+/[0-9]+\\.T|IN[0-9]+/[0-9]+\\.V|IN[0-9]+\\.FLOW|IN[0-9]+\\.H|IN[0-9]+\\.P|IN[0-9]+\\.T|IN[0-9]+\\.V|IN[0-9]+\\.X\\(BENZENE\\)|IN[0-9]+\\.X\\(PROPANE\\)|IN[0-9]+\\.X\\(TOLUENE\\)|OUT[0-9]+\\.SPEC) enters no row", "T-SPLIT-rows"},
      {"STRM", "*", "VariablesInRows", "variable [0-9]+ (IN/[0-9]+\\.V|IN\\.V) enters no row", "T-STRM-rows"},
      {"SVHDR", "*", "VariablesInRows", "variable [0-9]+ (INFO_IN[0-9]+|INFO_OUT[0-9]+|IN[0-9]+\\.FLOW|IN[0-9]+\\.H|IN[0-9]+\\.P|IN[0-9]+\\.T|IN[0-9]+\\.V|IN[0-9]+\\.X\\(BENZENE\\)|IN[0-9]+\\.X\\(PROPANE\\)|IN[0-9]+\\.X\\(TOLUENE\\)|OUT[0-9]+\\.FLOW|OUT[0-9]+\\.H|OUT[0-9]+\\.P|OUT[0-9]+\\.T|OUT[0-9]+\\.V|OUT[0-9]+\\.X\\(BENZENE\\)|OUT[0-9]+\\.X\\(PROPANE\\)|OUT[0-9]+\\.X\\(TOLUENE\\)) enters no row", "T-SVHDR-rows"},
      {"TIER", "*", "VariablesInRows", "variable [0-9]+ (LIMIT[0-9]+) enters no row", "T-TIER-rows"},
      {"TRADP", "*", "VariablesInRows", "variable [0-9]+ (CAP_PITCH|CORR_OPTION|FLOW_PATH|HOLE_DIAM|TRAY_THICK|TRAY_TYPE|VALVE_K_CLOSED|VALVE_K_OPEN|VALVE_WT_A|VALVE_WT_B|WEIR_OPTION) enters no row", "T-TRADP-rows"},
      {"TURB", "*", "VariablesInRows", "variable [0-9]+ (AISEN\\.FLASH\\.EFF|DESIGN\\.X\\(WATER\\)|DISEN\\.FLASH\\.EFF|FLASH\\.EFF|SPEED) enters no row", "T-TURB-rows"},
      {"UTILITY", "*", "VariablesInRows", "variable [0-9]+ (DIVISOR|X\\(PROPANE\\)) enters no row", "T-UTILITY-rows"},
      {"VALVE", "*", "VariablesInRows", "variable [0-9]+ (IN\\.T) enters no row", "T-VALVE-rows"},
      {"XNT", "*", "VariablesInRows", "variable [0-9]+ (HRXN_USE[0-9]+|IN[0-9]+\\.T|IN[0-9]+\\.V|IN\\.T|IN\\.V) enters no row", "T-XNT-rows"},
      {"CLCHNG", "forty_components_unmatched", "HeldSolves", "no\\ balance\\ declared", "T-CLCHNG-solve"},
      {"CLCHNG", "matched_reordered_one_missing", "HeldSolves", "no\\ balance\\ declared", "T-CLCHNG-solve"},
      {"CMAP", "flashed_outlet", "HeldSolves", "singular", "T-CMAP-solve"},
      {"COLUMN", "efficiency_lists", "HeldSolves", "singular", "T-COLUMN-solve"},
      {"COLUMN", "enthalpy_reference_feed_drops_draw_volumes", "HeldSolves", "singular", "T-COLUMN-solve"},
      {"COLUMN", "pumparound", "HeldSolves", "singular", "T-COLUMN-solve"},
      {"COLUMN", "two_phase_code_trays", "HeldSolves", "singular", "T-COLUMN-solve"},
      {"FLASHENT", "electrolyte_liquid", "HeldSolves", "singular", "T-FLASHENT-solve"},
      {"FLASHENT", "electrolyte_three_phases", "HeldSolves", "singular", "T-FLASHENT-solve"},
      {"FLASHENT", "electrolyte_vapour_liquid", "HeldSolves", "singular", "T-FLASHENT-solve"},
      {"FLASHENT", "two_inlets_mixed", "HeldSolves", "not\\ converged", "T-FLASHENT-solve"},
      {"MIXER", "flashed", "HeldSolves", "singular", "T-MIXER-solve"},
      {"REQUIL", "flashed", "HeldSolves", "singular", "T-REQUIL-solve"},
      {"STRM", "flashed_normalised_pass", "HeldSolves", "singular", "T-STRM-solve"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
