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
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=2 MIXPHASE=0", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=2 MIXPHASE=-2", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=2 MIXPHASE=3", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=6 MIXPHASE=0", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=6 MIXPHASE=-2", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=6 MIXPHASE=3", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=8 MIXPHASE=0", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=8 MIXPHASE=-2", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=8 MIXPHASE=3", "Balances", "singular", "the compressor's polytropic method with a flashed mixed inlet that carries water, split at 300 K and 2 MPa, held from its start meets a singular Jacobian at once"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=7 MIXPHASE=0", "Balances", "absolute temperature|not converged", "the compressor's entropy-based method 7 with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start reaches a root below 0 K or stalls"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=7 MIXPHASE=-2", "Balances", "absolute temperature|not converged", "the compressor's entropy-based method 7 with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start reaches a root below 0 K or stalls"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=7 MIXPHASE=3", "Balances", "absolute temperature|not converged", "the compressor's entropy-based method 7 with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start reaches a root below 0 K or stalls"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=7 MODE=1 PHASE=0", "Balances", "absolute temperature|not converged", "the compressor's entropy-based method 7 with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start reaches a root below 0 K or stalls"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=7 MODE=1 PHASE=-2", "Balances", "absolute temperature|not converged", "the compressor's entropy-based method 7 with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start reaches a root below 0 K or stalls"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=7 MODE=1 PHASE=3", "Balances", "absolute temperature|not converged", "the compressor's entropy-based method 7 with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start reaches a root below 0 K or stalls"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MIXPHASE=0", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MIXPHASE=-2", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MIXPHASE=3", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MODE=1 PHASE=0", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MODE=1 PHASE=-2", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MODE=1 PHASE=3", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MIXPHASE=0", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MIXPHASE=-2", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MIXPHASE=3", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MODE=1 PHASE=0", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MODE=1 PHASE=-2", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MODE=1 PHASE=3", "Balances", "not converged", "the compressor's path sections with a flashed stream that carries water and splits (a mixed inlet at 300 K and 2 MPa, an expander's outlet) held from its start stall"},
      {"PUMP", "PHASE=1 SOLID=NHEPTANE CLASS=MIXED,CISOLID", "Balances", "not converged", "the pump's vapour outlet beside a solid and a conventional-solid substream held from its inlets' start stalls close to its solution (long walk)"},
      {"PUMP", "PHASE=0 CLASSES=1,3,3,4", "Balances", "singular", "the pump's flashed brine outlet held from its inlets' start meets a singular Jacobian, FLASH.SFRAC(1) free: the host starts no variable of the electrolyte chemistry block (activity coefficients, ln K, extents, generation, salt slot), and a solid-free salt slot with zero extents started alone does not mend it"},
      {"STRM", "PHASE=-2", "Balances", "singular|not converged", "the stream specification's two-liquid flash block, started by the initialisation flash, has no composition or fugacity coefficients for the liquid the stream lacks there: its rows are singular at the start"},
      {"STRM", "PHASE=3", "Balances", "singular|not converged", "the stream specification's three-phase flash block, started by the initialisation flash, has no composition or fugacity coefficients for the phase the stream lacks there: its rows are singular at the start"},
      {"STRM", "NFW=3", "Balances", "singular|not converged", "the stream specification's flash block with free water, started by the initialisation flash, has no composition or fugacity coefficients for the phase the stream lacks there: its rows are singular at the start"},
      {"SPLIT", "MIXPHASE=-2", "Balances", "singular|not converged", "the splitter's mixed stream at the two-liquid code, its flash block started from its inlets, does not solve"},
      {"SPLIT", "MIXPHASE=3", "Balances", "singular|not converged", "the splitter's mixed stream at the three-phase code, its flash block started from its inlets, does not solve"},
      {"SPLIT", "NFW=3", "Balances", "singular|not converged", "the splitter's mixed stream with free water, its flash block started from its inlets, does not solve"},
      {"SPLIT", "MIXPHASE=0 SOLID=1", "Balances", "singular", "the splitter's flashed mixed stream beside the inlet's solid block meets a singular Jacobian"},
      {"SPLIT", "CODES=2,9 ORDER=1,2", "Balances", "singular", "the splitter's fraction outlet processed before a flow target, its fraction left to the solve, meets a singular Jacobian"},
      {"SPLIT", "RATIO=NO CLASS=MIXED,CISOLID", "Balances", "singular|within", "the splitter without split fractions, its outlets' second substreams held, solves to a flow below 0 or meets a singular Jacobian"},
      {"SPLIT", "CODES=4,8,12 MIX=3", "Balances", "not converged", "the splitter's group targets of three mixed inlets held from their start stall"},
      {"FLNG", "FLTYPE=2 PHASE=-2", "Balances", "singular|not converged", "the flange's ORB outlet at the two-liquid code, its flash block without a start (the initialisation flash gives the liquid the stream lacks no composition or fugacity coefficients), does not solve"},
      {"FLASHENT", "CLASS=MIXED,SECOND FREEWATER=WATER FORM=CLIPPED SOLID=1,2 PUNIT=Pa", "Jacobian", "Jacobian check failed", "the clipped flash with free water, a second substream and a solid, pressures in Pa: one slope at the generic state 2.4e-5 (relative) off central differences"},
      {"FLASHENT", "CLASS=MIXED,SECOND FREEWATER=WATER FORM=CLIPPED SOLID=1,2 PUNIT=Pa", "Twin", "central difference", "the clipped flash with free water, a second substream and a solid, pressures in Pa: one slope at the generic state 2.4e-5 (relative) off central differences"},
      {"MHEATX", "PHASE=0", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams held from their inlets' start, one phase there, meet a singular Jacobian: the split of each outlet flash enters no row"},
      {"MHEATX", "PHASE=-2", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams held from their inlets' start, one phase there, meet a singular Jacobian: the split of each outlet flash enters no row"},
      {"MHEATX", "PHASE=3", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams held from their inlets' start, one phase there, meet a singular Jacobian: the split of each outlet flash enters no row"},
      {"MHEATX", "TOL=0", "Balances", "singular", "the multistream exchanger without a temperature tolerance held from its inlets' start: within a few steps the minimum approach enters no row"},
      {"MHEATX", "-TOL", "Balances", "singular", "the multistream exchanger without a temperature tolerance held from its inlets' start: within a few steps the minimum approach enters no row"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
