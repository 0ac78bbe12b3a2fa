// The pump's one-phase streams beside n-heptane counted solid: the outlet its own solid block
// blends, and the stream its mixing block forms of mixed inlets. Each enthalpy and volume row
// blends the fluid the solid leaves (n-hexane alone) with the solid at its share, as the flash
// blocks split that fluid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/solid_blend.h"

namespace {

class PumpSolidRows : public qrorb::test::HostFixture {};

// At the whole composition the liquid call counted the heptane in the fluid as well as in the
// solid, the enthalpy row thousands of Btu/lbmol off at these states.
TEST_F(PumpSolidRows, OnePhaseStreamsBlendTheFluidTheSolidLeaves) {
  struct Case {
    std::vector<std::string> words;
    std::string stream;
    double t, p;
  };
  const std::vector<Case> cases = {
      {{"COMPONENTS=NHEXANE,NHEPTANE", "SOLID=NHEPTANE"}, "OUT.", 100.0, 100.0},
      {{"COMPONENTS=NHEXANE,NHEPTANE", "SOLID=NHEPTANE", "MIX=1"}, "IN.", 100.0, 50.0},
      {{"COMPONENTS=NHEXANE,NHEPTANE", "SOLID=NHEPTANE", "MIX=2", "MIXPHASE=1"}, "IN.", 300.0, 20.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.words));
    qrorb::test::Configured c = qrorb::test::configure(
        qrorb::test::word_config("solid_rows", "PUMP", "P1", {"NHEXANE", "NHEPTANE"}, k.words, {}));
    ASSERT_EQ(c.errors, 0);
    qrorb::test::LabelledState s(*c.instance, 0.5);
    c.instance->start(s.x);
    const qrorb::kit::Int phase = k.words.back() == "MIXPHASE=1" ? 1 : -1;
    qrorb::test::expect_blend_of_the_fluid_left(
        *c.instance, {k.stream, "SOLID.", "", {"NHEXANE", "NHEPTANE"}, {1, 2}, {0.6, 0.4}, {2}, phase, k.t, k.p}, s);
  }
}

}  // namespace
