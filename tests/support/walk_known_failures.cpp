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
      {"PUMP", "FORM=0", "Balances", "not converged", "the pump's short form held from its inlets' start stalls"},
      {"PUMP", "PHASE=3", "Balances", "not converged|singular", "the pump's outlet at phase code 3 held from its inlets' start does not solve"},
      {"PUMP", "PHASE=0 CLASSES=1,3,3,4", "Balances", "singular", "the pump's flashed brine outlet held from its inlets' start meets a singular Jacobian"},
      {"PUMP", "PHASE=-2 SOLID=NHEPTANE", "Balances", "singular", "the pump's flashed outlet beside a solid held from its inlets' start meets a singular Jacobian"},
      {"PUMP", "SPHASE=3 SNFW=3", "Jacobian", "outside the pattern", "the pump's suction flash with free water at its inlets' start moves rows its pattern does not hold"},
      {"FLASHENT", "CLASS=MIXED,SECOND FREEWATER=WATER FORM=CLIPPED SOLID=1,2 PUNIT=Pa", "Jacobian", "Jacobian check failed", "the clipped flash with free water, a second substream and a solid, pressures in Pa: one slope at the generic state 2.4e-5 (relative) off central differences"},
      {"FLASHENT", "CLASS=MIXED,SECOND FREEWATER=WATER FORM=CLIPPED SOLID=1,2 PUNIT=Pa", "Twin", "central difference", "the clipped flash with free water, a second substream and a solid, pressures in Pa: one slope at the generic state 2.4e-5 (relative) off central differences"},
      {"MHEATX", "PHASE=0", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams that hold water or propane and butane, held from their inlets' start with each outlet flash block at its inlet's state, meet a singular Jacobian: the split of each outlet flash enters no row (methane and ethane alone are vapour throughout: named in the walk's rule)"},
      {"MHEATX", "PHASE=-2", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams that hold water or propane and butane, held from their inlets' start with each outlet flash block at its inlet's state, meet a singular Jacobian: the split of each outlet flash enters no row (methane and ethane alone are vapour throughout: named in the walk's rule)"},
      {"MHEATX", "PHASE=3", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams that hold water or propane and butane, held from their inlets' start with each outlet flash block at its inlet's state, meet a singular Jacobian: the split of each outlet flash enters no row (methane and ethane alone are vapour throughout: named in the walk's rule)"},
      {"MHEATX", "TOL=0", "Balances", "singular", "the multistream exchanger without a temperature tolerance held from its inlets' start: within a few steps the minimum approach enters no row"},
      {"MHEATX", "-TOL", "Balances", "singular", "the multistream exchanger without a temperature tolerance held from its inlets' start: within a few steps the minimum approach enters no row"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
