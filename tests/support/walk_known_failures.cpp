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
      {"VALVE", "PHASE=1 TYPE=3 XT=0,0.7,0;1,0.7,0 SIZE=-1", "Balances", "not converged", "the valve's vapour outlet of characteristic 3 with a flat XT and SIZE=-1 held from its inlet's start stalls at a scaled residual of 0.37"},
      {"PUMP", "FORM=0", "Balances", "not converged", "the pump's short form held from its inlets' start stalls"},
      {"PUMP", "PHASE=3", "Balances", "not converged|singular", "the pump's outlet at phase code 3 held from its inlets' start does not solve"},
      {"PUMP", "PHASE=0 CLASSES=1,3,3,4", "Balances", "singular", "the pump's flashed brine outlet held from its inlets' start meets a singular Jacobian"},
      {"PUMP", "PHASE=-2 SOLID=NHEPTANE", "Balances", "singular", "the pump's flashed outlet beside a solid held from its inlets' start meets a singular Jacobian"},
      // The mixer's entries name COMPACT (absent or NO): a compact mixer has no start to solve from.
      {"MIXER", "PHASE=0 SOLID=1,2 DIST=1,2 NIN=10", "Balances", "not converged", "the mixer's flashed outlet of ten inlets, its distributing range its solid components, held from its start stalls"},
      {"MIXER", "PHASE=0 NFW=3 SOLID=1,2 EXTENDED=YES -COMPACT", "Balances", "singular", "the mixer's extended form with free water beside a solid: its start leaves the energy and flash rows far from 0 and the Jacobian singular (FLASH.VFRAC in no row)"},
      {"MIXER", "PHASE=-1 NFW=3 DIST=2,3 SOLID=1,2 EXTENDED=YES HEATIN=1 HEATOUT=1 STDVOL=YES HBAL=-1 MASSFAC=0.001", "Balances", "singular", "the mixer's liquid outlet with free water beside a solid on the extended path held from its start meets a singular Jacobian (FLASH.LFRAC in no row)"},
      {"MIXER", "LISTS=5,4,3,2,1;1;1,2,3,4,5 PHASE=-1 NFW=3 DIST=1,3 SOLID=1 EXTENDED=YES HEATOUT=1 EQUALP=NO SMOOTHING=1e-6 HBAL=1 MASSFAC=0.001", "Balances", "singular", "the mixer's liquid outlet with free water beside a solid on the extended path held from its start meets a singular Jacobian at a residual of 1e-4 (the free water's rows)"},
      {"PUMP", "SPHASE=3 SNFW=3", "Jacobian", "outside the pattern", "the pump's suction flash with free water at its inlets' start moves rows its pattern does not hold"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
