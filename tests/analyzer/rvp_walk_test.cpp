// The Reid-vapour-pressure slot's option words as data, walked two at a time
// (support/option_walk.h): n-pentane and n-hexane by default. The components come with their
// fractions; water is third where a list has it.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains rvp_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "RVP", "RVP1", {"NPENTANE", "NHEXANE", "WATER", "N2", "O2", "AR"},
                                    {"COMPONENTS=NPENTANE,NHEXANE", "X=0.6,0.4"}, {});
  d.base.no_balance = "a slot states a quality of one stream's composition: it conserves nothing";
  // Solved with the sample held from the instance's start: the chamber the rows define from it.
  d.base.fixed = {"X*"};
  d.base.start_state = true;
  d.words = {
      word("COMPONENTS", {"COMPONENTS=NPENTANE,NHEXANE X=0.6,0.4", "COMPONENTS=NPENTANE,NHEXANE,WATER X=0.5,0.4,0.1",
                          "COMPONENTS=N2,NPENTANE,O2 X=0.01,0.98,0.01", "!COMPONENTS=NPENTANE,NPENTANE X=0.5,0.5",
                          "!COMPONENTS=NPENTANE,NHEXANE X=0.6"}),
      word("NFW", {"", "0", "3", "!2", "!9"}),
      // The flash block's two switches are logicals: YES or NO (1 or 0).
      word("SWFW", {"", "0", "1", "YES", "!2"}),
      word("SWEXT", {"", "0", "1", "NO", "!2"}),
      // A unit of pressure: row 8 converts the chamber's pressure into it.
      word("PUNIT", {"", "PSIA", "KPA", "!NOSUCH", "!F"}),
      // Air is nitrogen, oxygen and argon, each at its own fraction whatever its place; any other
      // component (one of the stream's too) is refused, and so is a list without one of the three:
      // the chamber would hold less than its four volumes of air.
      word("AIR", {"", "N2,O2,AR", "O2,N2,AR", "AR,O2,N2", "!N2,O2", "!N2", "!AR", "!NOSUCH", "!N2,O2,N2",
                   "!NPENTANE", "!N2,WATER", "!N2,O2,AR,N2"}),
      // The codes that leave derivatives of the fugacity rows out of the pattern are refused by
      // name; a code above 5 is the full pattern.
      word("SPARSITY", {"", "0", "3", "9", "-1", "!1", "!2", "!4", "!5"}),
  };
  // At the start the Jacobian agrees with central differences to 1e-6. The long walk checks the
  // generic states too, chambers far from the test's, where the property call's fugacity
  // coefficients agree with differences by temperature and composition to 4.4e-6.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    if (qrorb::test::WalkScope::from_environment().every_state) hc.rtol = 1e-5;
  };
  d.refusals = {
      {{"NFW=3", "COMPONENTS=NPENTANE,NHEXANE"}, "a free-water place beyond the two components"},
      {{"NFW=3", "COMPONENTS=N2,NPENTANE,O2"}, "a free-water component that is not water"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ReidVapourPressure, rvp_domains);
