// The splitter's mixed stream of one-phase inlets mixed in front, beside the inlet's solid: its
// enthalpy and volume rows blend the fluid the solid leaves with the solid at its share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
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

// A host's start from the mixed inlets fills the one-phase mixed stream as its rows blend it: the
// liquid the solid leaves with the solid at its share (it had filled the liquid of the whole
// composition, which its enthalpy row does not hold).
TEST_F(SplitSolidRows, StartFillsTheMixedStreamAsItsRowsBlendIt) {
  qrorb::test::HarnessConfig hc = qrorb::test::split_words("solid_start",
                                                           {"MIX=1", "MIXPHASE=-1", "SOLID=1", "PHASE=2"});
  hc.inlet_start = true;
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
  const std::vector<qrorb::kit::Int> ids = {1, 2, 3}, solid = {1};
  std::vector<double> z;
  for (const char* n : {"BENZENE", "TOLUENE", "PROPANE"}) z.push_back(value(std::string("FEED.X(") + n + ")"));
  const double t = value("FEED.T"), p = value("FEED.P");
  const std::vector<qrorb::kit::Int>* topt = c.instance->side_thermo_options("");
  ASSERT_NE(topt, nullptr);
  const qrorb::kit::SolidBlockState b = qrorb::kit::solid_block_state(*topt, solid, ids, z, 1.0, t, p);
  ASSERT_GT(b.frac, 0.0);
  const qrorb::kit::FluidPart fluid = qrorb::kit::fluid_without_solid(solid, ids, z);
  qrorb::kit::Int err = 0;
  const auto [h, v] = qrorb::kit::phase_properties(*topt, -1, ids, fluid.z, t, p, err);
  ASSERT_EQ(err + b.errors, 0);
  EXPECT_NEAR(value("FEED.H"), b.blend_h(h), 1e-9 * std::abs(b.blend_h(h)));
  EXPECT_NEAR(value("FEED.V"), b.blend_v(v), 1e-9 * std::abs(b.blend_v(v)));
}

// The outlets' copy rows give each outlet the mixed stream's state, its enthalpy and volume the
// blend of the fluid the solid leaves with the solid. A host's start from the mixed inlets fills
// the outlets as those rows give them: the mixed stream's blend, not their own call of the whole
// composition without the solid. Beside a solid behind no mixing the inlet is the host's, its
// values its own call's, and the outlets copy that.
TEST_F(SplitSolidRows, StartFillsTheOutletsAsTheirCopyRowsGiveThem) {
  struct Case {
    std::vector<std::string> words;
    const char* inlet;  // the stream the outlets copy
  };
  const std::vector<Case> cases = {
      {{"MIX=2", "SOLID=1"}, "FEED"},
      {{"MIX=1", "MIXPHASE=-4", "SOLID=1"}, "FEED"},
      {{"MIX=1", "MIXPHASE=-1", "SOLID=1", "PHASE=2"}, "FEED"},
      {{"MIX=2", "MIXPHASE=1", "SOLID=BENZENE,TOLUENE"}, "FEED"},
      {{"NOUT=3", "MIX=3", "MIXPHASE=-1", "SOLID=1", "PHASE=2"}, "FEED"},
      {{"SOLID=1"}, "IN1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.words));
    qrorb::test::HarnessConfig hc = qrorb::test::split_words("outlets_start", k.words);
    hc.inlet_start = true;
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    auto value = [&](const std::string& label) {
      const double v = qrorb::test::start_value(c, label);
      EXPECT_FALSE(std::isnan(v)) << "no start value of " << label;
      return v;
    };
    int outlets = 0;
    for (const qrorb::kit::Stream& s : c.instance->streams()) {
      if (s.inlet || s.substream != 1) continue;
      ++outlets;
      for (const char* word : {".T", ".P", ".H", ".V"}) {
        const double feed = value(k.inlet + std::string(word)), out = value(s.name + word);
        EXPECT_NEAR(out, feed, 1e-9 * std::max(1.0, std::abs(feed))) << s.name << word;
      }
    }
    EXPECT_GE(outlets, 2);
  }
}
