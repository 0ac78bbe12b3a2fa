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

namespace {

const char* const kVlwtShareJump =
    "a vapour beside a trace of water (VLWT1, water 0.002, and VLWRT1, that stream with its Reid chamber, whose slot lies between the flash block and the sets: the same variable 22, the sets' rows 116 to 118) in the complementarity form, whose start has no hydrocarbon liquid and no free water (FLASH.VFRAC 1, variable 22 FLASH.WFRAC 0): the property sets take the liquid as the first liquid's share OL = L1 / (L1 + WF) of it, and with L1 = 0 that share is 1 at WF = 0 (a liquid with nothing in it is all first liquid) and 0 at any WF above it (all free water). The sets' rows over the liquid jump along FLASH.WFRAC there (VLWT1's rows 54 to 56, the sets' rows, the entries name no other: the LIQPROPS RHOMX row from -6.23 at WF = 0 to -818 at WF = 1e-8 and on to 1e-3; the COMPVOL VMX row over every substream likewise): no slope exists, JAC's forward difference over 1e-10 gives -8.1e12, the central difference -4.1e8 (VLWRT1's COMPVOL VMX row 116: 5.57e10 and 2.79e6). No share is continuous at L1 = WF = 0 (it is 1 along L1 and 0 along WF); the configurations solve. A definition, not a derivative fault: no mend is made";

}  // namespace

const std::vector<KnownFailure>& known_failures() {
  // clang-format off
  static const std::vector<KnownFailure> list = {
      {"ANLZR", "FILE=VLWT1 FORM=COMPLEMENTARITY", "Jacobian",
       "check failed:(\\n  entry [0-9]+ \\(row 5[4-6], variable 22\\): [^\\n]*)+\\)\\nExpected", kVlwtShareJump},
      {"ANLZR", "FILE=VLWT1 FORM=COMPLEMENTARITY", "Twin", "(^|\\n)d row 5[4-6] / d variable 22:", kVlwtShareJump},
      {"ANLZR", "FILE=VLWRT1 FORM=COMPLEMENTARITY", "Jacobian",
       "check failed:(\\n  entry [0-9]+ \\(row 11[6-8], variable 22\\): [^\\n]*)+\\)\\nExpected", kVlwtShareJump},
      {"ANLZR", "FILE=VLWRT1 FORM=COMPLEMENTARITY", "Twin", "(^|\\n)d row 11[6-8] / d variable 22:", kVlwtShareJump},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
