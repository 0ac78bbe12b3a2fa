// The pump's brine mixed from two inlets and flashed at the outlet: JAC and the twin against
// central differences at a brine's compositions (water 0.96, each ion 0.02, no salt). A generic
// state gives every mole fraction 0.2 to 0.8, ions of tens of moles per kilogram of water, where
// the water fugacity coefficient's activity correction grows past 1E25 and the differences
// resolve nothing; the option walk gives its brine configurations such fractions too
// (support/dilute_brine.h). This state checks the same words from a states file.
#include <gtest/gtest.h>

#include "support/harness_checks.h"

namespace qrorb::test {
namespace {

class PumpBrineFlash : public HostFixture {};

TEST_F(PumpBrineFlash, DerivativesAtABrinesCompositions) {
  HarnessConfig h = word_config("brine_mixed_flashed", "PUMP", "P1", {"WATER", "NA+", "CL-", "NACL(S)"},
                                {"COMPONENTS=1,2,3,4", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0",
                                 "RLISTS=0;4;0;0", "STOICH=0,1,1,-1"},
                                {"PHASE=0", "MIX=2"});
  h.states = "drives/pump_brine_mixed_flashed.states";
  h.rtol = 1e-4;  // the activity terms' slopes are differences of the property call
  h.atol = 1e-7;
  Configured c = configure(h);
  ASSERT_EQ(c.errors, 0);
  std::string why_not;
  check_jacobian(h, c, why_not);
  check_twin(h, c, why_not);
  EXPECT_EQ(why_not, "");
}

}  // namespace
}  // namespace qrorb::test
