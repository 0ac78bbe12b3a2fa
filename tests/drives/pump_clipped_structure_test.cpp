// The pump's flashed blocks, which take the clipped form in its full forms (the electrolyte form
// with a brine's chemistry): the structure probed at the start holds every state their phase
// fractions reach (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/dilute_brine.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class PumpClippedStructure : public HostFixture {};

TEST_F(PumpClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"NHEXANE", "NHEPTANE", "WATER"};
  start_harness_host(components);
  const std::vector<ClippedCase> cases = {
      {{"FORM=1", "PHASE=0"}, {"FLASH.VFRAC"}},
      {{"FORM=2", "PHASE=0", "NFW=3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
  };
  for (const ClippedCase& k : cases) {
    SCOPED_TRACE(k.words.back());
    const HarnessConfig c = word_config("clipped_structure", "PUMP", "P1", components,
                                        {"COMPONENTS=NHEXANE,NHEPTANE,WATER"}, k.words);
    expect_clipped_structure_holds(c, "P1", k.fractions);
  }
}

// A brine (water, the ions of NaCl and the salt) flashed at the outlet, from the start a host
// makes of the inlet: the vapour starts absent, its fraction below 0, where the electrolyte form's
// split of the fraction leaves it out of the vapour's mole row; the solve that forms vapour needs
// that entry. The salt starts dissolved, its split SFRAC(1) below 0 alike, where its share of the
// flow is 0 and its row of the salt's flow lacks SFRAC(1) and the flows it shares; a solve that
// precipitates the salt needs them.
TEST_F(PumpClippedStructure, BrineStartedWithoutVapourOrSaltHoldsThePhasesFormed) {
  const std::vector<std::string> components = {"WATER", "NA+", "CL-", "NACL(S)"};
  start_harness_host(components);
  HarnessConfig hc = word_config("clipped_brine", "PUMP", "P1", components,
                                 {"COMPONENTS=WATER,NA+,CL-,NACL(S)", "CLASSES=1,3,3,4", "REACTIONS=0,0,1",
                                  "SALTS=4;4;0", "RLISTS=0;4;0;0", "STOICH=0,1,1,-1"},
                                 {"PHASE=0"});
  hc.generic_values = dilute_brine;
  hc.inlet_start = true;
  hc.generated = 0;
  // The chemistry takes temperatures as kelvin: at 300 the brine lies below its salt's saturation
  // in that reading, and is a liquid at 100 psia in the streams'.
  hc.held_start = {{"IN.T", 300.0}, {"IN.P", 100.0}, {"IN.FLOW", 100.0}, {"OUT.P", 150.0}};
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_LT(start_value(c, "FLASH.VFRAC"), 0.0) << "the vapour starts absent";
  ASSERT_LT(start_value(c, "FLASH.SFRAC(1)"), 0.0) << "the salt starts dissolved";
  std::string why_not;
  check_clipped_structure(c, why_not);
  EXPECT_TRUE(why_not.empty()) << why_not;
  LabelledState s(*c.instance, 0.0);
  s.x = c.states.front().x;
  expect_clipped_structure_holds(*c.instance, s, {"FLASH.SFRAC(1)"});
}

}  // namespace
}  // namespace qrorb::test
