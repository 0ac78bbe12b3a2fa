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
      // The pump's configurations the short walk reached once free water after a standing distributing
      // range was refused and the brine at code 3 stated (the covering rows regenerated); each fails
      // from the host's start as it did before those changes. Not analysed further.
      {"PUMP", "walk44 SOLID=NHEPTANE SPHASE=3 PHASE=3 NFW=3", "Balances", "singular", "the short walk's walk44: hexane, heptane and water with the heptane counted solid, the outlet at code 3 with free water, the suction block at code 3, one inlet mixed at -1 and the range 1,1 (which the mixed stream's code leaves unstood): singular after 2 steps (scaled norm 50.3 to 5.82, rank 126 of 128). The same words without the curves, factors and work streams (PHASE=3 NFW=3 SUCTION=2 SPHASE=3 MIX=1 SOLID=NHEPTANE over the default list) solve; the solid's fluid feed counted twice by the flash blocks (the heptane in the solid's fraction and in the fluid's) is the suspect, not measured"},
      {"PUMP", "walk53 CLASS=MIXED,CISOLID SPHASE=-2", "Balances", "not converged", "the short walk's walk53: hexane and heptane with water in a second substream (CISOLID), the suction block at the two-liquid code behind one inlet mixed at -4: no step lowers the scaled norm of 0.0101 (from 40.5). The suction at -2 of that class alone (CLASS=MIXED,CISOLID COMPONENTS=NHEXANE,NHEPTANE;WATER SUCTION=1 SPHASE=-2) stalls the same (0.0095 from 39.1), while the alkanes' list alone at -2 solves: the suction start makes no start for code -2 (its bubble-point start serves 0 and 3), so the block starts at generic values"},
      {"PUMP", "walk54 CLASS=MIXED,CISOLID SPHASE=3", "Balances", "singular", "the short walk's walk54: hexane and heptane with water in a second substream (CISOLID), the suction block at code 3 without free water behind two inlets mixed at -1: singular after one step (scaled norm 77.7 to 3.06, rank 79 of 80, the suction's equilibrium rows of hexane and heptane among the dependent ones: IN.X, SUCTION.FLASH.VCOMP and LCOMP)"},
      {"PUMP", "walk64 COMPONENTS=1,2,3 SPHASE=-2", "Balances", "not converged", "the short walk's walk64: hexane, heptane and water (0.43) with the suction block at the two-liquid code, its split held at 0: no step lowers the scaled norm of 0.0316 (from 1.93). The suction at -2 of that list alone (COMPONENTS=1,2,3 SUCTION=1 SPHASE=-2) creeps from 1.96 to 4.3e-5 in 50 iterations. Not measured: whether the water, which forms a second liquid of some 0.43 of the feed, leaves only a copy of the first liquid (at any pressure) to meet the rows with that fraction held at 0, as the brine's suction at -2 states, or whether a start of the block is what is missing (the suction block has no start at code -2 and starts at generic values)"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
