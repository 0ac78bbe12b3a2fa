// The mixer's one-phase outlet beside a solid: its enthalpy and volume rows blend the fluid the
// solid leaves with the solid at its share, as its flash block splits that fluid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/solid_blend.h"

namespace {

class MixerSolidRows : public qrorb::test::HostFixture {};

// Benzene counted solid (benzene and toluene): the outlet's liquid (vapour) call at the whole
// composition counted it in the fluid as well, the enthalpy row 18,300 (33,400) Btu/lbmol off at
// these states.
TEST_F(MixerSolidRows, OnePhaseOutletBlendsTheFluidItsSolidLeaves) {
  struct Case {
    std::string phase, solid;
    std::vector<qrorb::kit::Int> solid_ids;
    double t, p;
  };
  for (const Case& k : std::vector<Case>{{"-1", "1", {1}, 100.0, 35.0}, {"1", "1,2", {1, 2}, 400.0, 35.0}}) {
    SCOPED_TRACE(k.phase + " " + k.solid);
    qrorb::test::Configured c = qrorb::test::configure(qrorb::test::word_config(
        "solid_rows", "MIXER", "MIX1", {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"}, {},
        {"LISTS=1,2,3;2,1;1,2,3", "PHASE=" + k.phase, "SOLID=" + k.solid}));
    ASSERT_EQ(c.errors, 0);
    qrorb::test::LabelledState s(*c.instance, 0.5);
    c.instance->start(s.x);
    qrorb::test::expect_blend_of_the_fluid_left(*c.instance,
                                                {"OUT.", "OUT.SOLID.", "", {"BENZENE", "TOLUENE", "WATER"}, {1, 2, 3},
                                                 {0.3, 0.3, 0.4}, k.solid_ids, std::stoi(k.phase), k.t, k.p},
                                                s);
  }
}

}  // namespace
