// The splitter's mixed stream of one-phase inlets mixed in front, beside the inlet's solid: its
// enthalpy and volume rows blend the fluid the solid leaves with the solid at its share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streams/split_fixture.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/solid_blend.h"

namespace {

class SplitSolidRows : public qrorb::test::HostFixture {};

// Benzene counted solid (benzene and toluene): the mixed stream's liquid (vapour) call at the whole
// composition counted it in the fluid as well, its enthalpy row thousands of Btu/lbmol off at these
// states.
TEST_F(SplitSolidRows, OnePhaseMixedStreamBlendsTheFluidItsSolidLeaves) {
  struct Case {
    std::vector<std::string> words;
    std::vector<qrorb::kit::Int> solid_ids;
    qrorb::kit::Int phase;
    double t, p;
  };
  const std::vector<Case> cases = {
      {{"MIX=1", "MIXPHASE=-1", "SOLID=1", "PHASE=2"}, {1}, -1, 100.0, 66.0},
      {{"MIX=2", "MIXPHASE=1", "SOLID=BENZENE,TOLUENE"}, {1, 2}, 1, 300.0, 20.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.words));
    qrorb::test::Configured c = qrorb::test::configure(qrorb::test::split_words("solid_rows", k.words));
    ASSERT_EQ(c.errors, 0);
    qrorb::test::LabelledState s(*c.instance, 0.5);
    c.instance->start(s.x);
    qrorb::test::expect_blend_of_the_fluid_left(*c.instance,
                                                {"FEED.",
                                                 "SOLID.",
                                                 "",
                                                 {"BENZENE", "TOLUENE", "PROPANE"},
                                                 {1, 2, 3},
                                                 {0.3, 0.3, 0.4},
                                                 k.solid_ids,
                                                 k.phase,
                                                 k.t,
                                                 k.p},
                                                s);
  }
}

}  // namespace
