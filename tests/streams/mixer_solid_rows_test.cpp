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

// The words of a class whose "MIXED" substream (benzene, toluene and water) is second, after a
// substream of propane, in both inlets and the outlet.
const std::vector<std::string> kMixerMixedSecond = {"CLASS=CISOLID,MIXED", "LISTS=4;4;4",
                                                    "LISTS2=1,2,3;2,1;1,2,3"};

// Benzene counted solid (benzene and toluene): the outlet's liquid (vapour) call at the whole
// composition counted it in the fluid as well, the enthalpy row 18,300 (33,400) Btu/lbmol off at
// these states. The solid blends into the "MIXED" substream wherever the class places it: second,
// its rows had blended substream 1's flow, state, fractions, enthalpy and volume (the propane's)
// into the "MIXED" substream's two rows, leaving its own enthalpy and volume in no row.
TEST_F(MixerSolidRows, OnePhaseOutletBlendsTheFluidItsSolidLeaves) {
  struct Case {
    std::string phase, solid;
    std::vector<qrorb::kit::Int> solid_ids;
    double t, p;
    std::vector<std::string> words;
    std::string stream;
  };
  for (const Case& k : std::vector<Case>{{"-1", "1", {1}, 100.0, 35.0, {"LISTS=1,2,3;2,1;1,2,3"}, "OUT."},
                                         {"1", "1,2", {1, 2}, 400.0, 35.0, {"LISTS=1,2,3;2,1;1,2,3"}, "OUT."},
                                         {"-1", "1", {1}, 100.0, 35.0, kMixerMixedSecond, "OUT/2."},
                                         {"1", "1,2", {1, 2}, 400.0, 35.0, kMixerMixedSecond, "OUT/2."}}) {
    SCOPED_TRACE(k.stream + " " + k.phase + " " + k.solid);
    std::vector<std::string> words = {"PHASE=" + k.phase, "SOLID=" + k.solid};
    words.insert(words.end(), k.words.begin(), k.words.end());
    qrorb::test::Configured c = qrorb::test::configure(qrorb::test::word_config(
        "solid_rows", "MIXER", "MIX1", {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"}, {}, words));
    ASSERT_EQ(c.errors, 0);
    qrorb::test::LabelledState s(*c.instance, 0.5);
    c.instance->start(s.x);
    qrorb::test::expect_blend_of_the_fluid_left(*c.instance,
                                                {k.stream, "OUT.SOLID.", "", {"BENZENE", "TOLUENE", "WATER"}, {1, 2, 3},
                                                 {0.3, 0.3, 0.4}, k.solid_ids, std::stoi(k.phase), k.t, k.p},
                                                s);
  }
}

}  // namespace
