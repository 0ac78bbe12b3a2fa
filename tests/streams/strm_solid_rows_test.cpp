// The stream specification's one-phase outlet beside its solid: its enthalpy and volume rows blend
// the fluid the solid leaves with the solid at its share, as its flash block splits that fluid, and
// its start fills the outlet so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/solid_blend.h"

namespace {

class StrmSolidRows : public qrorb::test::HostFixture {};

const std::vector<std::string> kStrmSolidComponents = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"};

qrorb::test::HarnessConfig strm_solid(const std::vector<std::string>& words) {
  return qrorb::test::word_config("solid_rows", "STRM", "STRM1", kStrmSolidComponents, {"LIST=1,2,3", "LDC=4"}, words);
}

// The words of a class whose "MIXED" substream (benzene, toluene and propane) is second, after a
// substream of water.
const std::vector<std::string> kStrmMixedSecond = {"CLASS=CISOLID,MIXED", "LIST=5", "LIST2=1,2,3"};

// Benzene counted solid (benzene and toluene): the outlet's liquid (vapour) call at the whole
// composition counted it in the fluid as well, the enthalpy row thousands of Btu/lbmol off at
// these states. The solid blends into the "MIXED" substream wherever the class places it: second,
// its rows had blended substream 1's enthalpy and volume, leaving the "MIXED" ones in no row.
TEST_F(StrmSolidRows, OnePhaseOutletBlendsTheFluidItsSolidLeaves) {
  struct Case {
    std::string phase, solid;
    std::vector<qrorb::kit::Int> solid_ids;
    double t, p;
    std::vector<std::string> words;
    std::string stream;
  };
  for (const Case& k : std::vector<Case>{{"-1", "1", {1}, 100.0, 35.0, {}, "OUT."},
                                         {"1", "1,2", {1, 2}, 400.0, 35.0, {}, "OUT."},
                                         {"-1", "1", {1}, 100.0, 35.0, kStrmMixedSecond, "OUT/2."},
                                         {"1", "1,2", {1, 2}, 400.0, 35.0, kStrmMixedSecond, "OUT/2."}}) {
    SCOPED_TRACE(k.stream + " " + k.phase + " " + k.solid);
    std::vector<std::string> words = {"PHASE=" + k.phase, "SOLID=" + k.solid};
    words.insert(words.end(), k.words.begin(), k.words.end());
    qrorb::test::Configured c = qrorb::test::configure(strm_solid(words));
    ASSERT_EQ(c.errors, 0);
    qrorb::test::LabelledState s(*c.instance, 0.5);
    c.instance->start(s.x);
    qrorb::test::expect_blend_of_the_fluid_left(*c.instance,
                                                {k.stream, "SOL.", "", {"BENZENE", "TOLUENE", "PROPANE"}, {1, 2, 3},
                                                 {0.3, 0.3, 0.4}, k.solid_ids, std::stoi(k.phase), k.t, k.p},
                                                s);
  }
}

// The stream given by its own values starts its "MIXED" substream as its rows blend it: the liquid
// the solid leaves with the solid at its share (it had started the liquid of the whole composition,
// which its enthalpy row does not hold). Where the class places the "MIXED" substream second, its
// start had taken the whole composition still.
TEST_F(StrmSolidRows, StartFillsTheOutletAsItsRowsBlendIt) {
  struct Case {
    std::vector<std::string> words;
    std::string stream;
    std::vector<std::pair<std::string, double>> first;  // substream 1's values where it is another
  };
  for (const Case& k : {Case{{}, "OUT.", {}},
                        Case{kStrmMixedSecond,
                             "OUT/2.",
                             {{"OUT.T", 100.0}, {"OUT.SUM", 1.0}, {"OUT.FLOW", 5.0}, {"OUT.SPEC(WATER)", 1.0}}}}) {
    SCOPED_TRACE(k.stream);
    std::vector<std::string> words = {"SOLID=1", "COMPUNIT=1"};
    words.insert(words.end(), k.words.begin(), k.words.end());
    qrorb::test::HarnessConfig hc = strm_solid(words);
    hc.inlet_start = true;
    hc.generated = 0;
    const std::string& o = k.stream;
    hc.held_start = {{o + "T", 100.0},          {"OUT.P", 35.0},
                     {o + "SUM", 1.0},          {o + "FLOW", 10.0},
                     {o + "SPEC(BENZENE)", 0.3}, {o + "SPEC(TOLUENE)", 0.3},
                     {o + "SPEC(PROPANE)", 0.4}};
    hc.held_start.insert(hc.held_start.end(), k.first.begin(), k.first.end());
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    auto value = [&](const std::string& label) { return qrorb::test::start_value(c, label); };
    const std::vector<qrorb::kit::Int> ids = {1, 2, 3}, solid = {1};
    const std::vector<double> z = {0.3, 0.3, 0.4};
    for (std::size_t i = 0; i < z.size(); ++i)
      ASSERT_NEAR(value(o + "X(" + kStrmSolidComponents[i] + ")"), z[i], 1e-12) << "the fractions its values give";
    const std::vector<qrorb::kit::Int>* topt = c.instance->side_thermo_options("");
    ASSERT_NE(topt, nullptr);
    const qrorb::kit::SolidBlockState b = qrorb::kit::solid_block_state(*topt, solid, ids, z, 1.0, 100.0, 35.0);
    ASSERT_GT(b.frac, 0.0);
    const qrorb::kit::FluidPart fluid = qrorb::kit::fluid_without_solid(solid, ids, z);
    qrorb::kit::Int err = 0;
    const auto [h, v] = qrorb::kit::phase_properties(*topt, -1, ids, fluid.z, 100.0, 35.0, err);
    ASSERT_EQ(err + b.errors, 0);
    EXPECT_NEAR(value(o + "H"), b.blend_h(h), 1e-9 * std::abs(b.blend_h(h)));
    EXPECT_NEAR(value(o + "V"), b.blend_v(v), 1e-9 * std::abs(b.blend_v(v)));
  }
}

// NNZ counts every fraction's entry in the outlet's enthalpy and volume rows; beside a solid of the
// first two components the fluid left is the third alone, whose properties no fraction moves: six
// entries vanish there, and no other.
TEST_F(StrmSolidRows, NonzerosAreNnzLessTheFractionsEntriesTheFluidLeftDropped) {
  qrorb::test::Configured c = qrorb::test::configure(strm_solid({"SOLID=1,2"}));
  ASSERT_EQ(c.errors, 0);
  ASSERT_FALSE(c.states.empty());
  std::vector<std::vector<bool>> found;
  for (const auto& s : c.states) {
    qrorb::kit::Int errors = 0;
    const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
    ASSERT_EQ(errors, 0);
    if (found.empty()) found.assign(J.size(), std::vector<bool>(J.empty() ? 0 : J[0].size(), false));
    for (std::size_t r = 0; r < J.size(); ++r)
      for (std::size_t v = 0; v < J[r].size(); ++v) found[r][v] = found[r][v] || J[r][v] != 0.0;
  }
  qrorb::kit::Int nonzeros = 0;
  for (const auto& row : found) nonzeros += static_cast<qrorb::kit::Int>(std::count(row.begin(), row.end(), true));
  EXPECT_EQ(nonzeros + 6, c.instance->sizes().nnz);
}

}  // namespace
