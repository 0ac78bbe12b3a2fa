// How a host fills a stream from its state (kit/inlet_fill.h): one phase's property call at a one
// phase code, the host's flash at a code of mixed phase, the solid blended in at its share, with
// the options of the stream's side; and the model harness's start from an instance's inlets fills
// them by that mapping (an inlet given in no single phase flashed, not taken as a vapour).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/inlet_fill.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "kit/tp_flash.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class InletFill : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Identifiers 1 to 5 in this order.
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"});
  }
  const std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia
  const std::vector<Int> ids{1, 2, 3};
  // Benzene, toluene and propane at 150 F and 60 psia: two phases.
  const std::vector<double> z{0.4, 0.3, 0.3};
  static constexpr double kT = 150.0, kP = 60.0;
};

// Codes 1, -1 and -4 take their own property call; 0, -2 and 3 the flash's split, which at a state
// of two phases lies strictly between them: the vapour-liquid split's shares of each phase's own
// values at its own composition.
TEST_F(InletFill, EachCodeTakesItsPropertyCallOrTheFlash) {
  Int err = 0;
  const qrorb::kit::TpSplit split = qrorb::kit::tp_flash(opt, ids, z, kT, kP, err);
  ASSERT_EQ(err, 0);
  ASSERT_TRUE(split.converged);
  ASSERT_EQ(split.phase, 0);
  ASSERT_GT(split.vfrac, 0.1);
  ASSERT_LT(split.vfrac, 0.9);
  const auto [hv, vv] = qrorb::kit::phase_properties(opt, 1, ids, split.y, kT, kP, err);
  const auto [hl, vl] = qrorb::kit::phase_properties(opt, -1, ids, split.x, kT, kP, err);
  ASSERT_EQ(err, 0);
  const std::pair<double, double> mixed{split.vfrac * hv + (1.0 - split.vfrac) * hl,
                                        split.vfrac * vv + (1.0 - split.vfrac) * vl};
  for (const Int code : {1, -1, -4, 0, -2, 3}) {
    SCOPED_TRACE("code " + std::to_string(code));
    const bool flashed = code == 0 || code == -2 || code == 3;
    EXPECT_EQ(qrorb::kit::fills_by_flash(code), flashed);
    Int e = 0;
    const auto got = qrorb::kit::fill_properties(opt, code, ids, z, kT, kP, {}, e);
    const auto want = flashed ? mixed : qrorb::kit::phase_properties(opt, code, ids, z, kT, kP, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(got.first, want.first, 1e-9 * std::abs(want.first));
    EXPECT_NEAR(got.second, want.second, 1e-9 * want.second);
  }
}

// A stream's code: its phase's (vapour 1, liquid -1), 0 where it is of mixed phase; a further
// substream not its class's MIXED one keeps its one-phase call (a splitter's solid substream is
// given phase 0 and flashes nothing).
TEST_F(InletFill, StreamOfMixedPhaseFillsAtCodeZero) {
  struct Case {
    Int phase, substream;
    bool mixed;
    Int code;
  };
  for (const Case& c : std::vector<Case>{
           {0, 1, false, 0}, {1, 1, false, 1}, {2, 1, false, -1}, {0, 2, true, 0}, {0, 2, false, 1}, {2, 2, false, -1}}) {
    qrorb::kit::Stream s;
    s.phase = c.phase, s.substream = c.substream, s.mixed_substream = c.mixed;
    EXPECT_EQ(qrorb::kit::fill_code(s), c.code) << "phase " << c.phase << ", substream " << c.substream;
  }
}

// Water 0.4 of a stream of methane blended as ice: the fluid's values and the solid's at its share,
// at a one-phase code and at the flash's alike.
TEST_F(InletFill, SolidBlendedAtItsShare) {
  const std::vector<Int> mw{4, 5}, water{5};
  const std::vector<double> x{0.6, 0.4};
  const std::vector<Int> o = qrorb::kit::default_thermo_options(1, 2);
  const qrorb::kit::SolidBlockState ice = qrorb::kit::solid_block_state(o, water, mw, x, 1.0, 20.0, 50.0);
  ASSERT_EQ(ice.errors, 0);
  ASSERT_DOUBLE_EQ(ice.frac, 0.4);
  for (const Int code : {1, 0}) {
    SCOPED_TRACE("code " + std::to_string(code));
    Int err = 0;
    const auto fluid = qrorb::kit::fill_properties(o, code, mw, x, 20.0, 50.0, {}, err);
    const auto blended = qrorb::kit::fill_properties(o, code, mw, x, 20.0, 50.0, water, err);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(blended.first, 0.6 * fluid.first + 0.4 * ice.h, 1e-9 * std::abs(fluid.first));
    EXPECT_NEAR(blended.second, 0.6 * fluid.second + 0.4 * ice.v, 1e-9 * fluid.second);
    EXPECT_GT(std::abs(blended.first - fluid.first), 100.0);
  }
}

// An exchanger's inlets given in no single phase (INPHASE 0) at a state of two phases: the
// harness's start from the inlets fills each with its side's flash (the cold side's options differ
// from the hot side's: its list is longer), not with the vapour's call; an inlet given as a liquid
// keeps the liquid's.
TEST_F(InletFill, HarnessFillsAnInletOfNoPhaseByItsSidesFlash) {
  for (const std::string inphase : {"0", "2"}) {
    SCOPED_TRACE("COLDINPHASE=" + inphase);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "t", "HTXCH", "E1", {"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"},
        {"HOT=METHANE", "HOTPHASE=1", "COLD=BENZENE,TOLUENE,PROPANE", "COLDPHASE=0", "W=1", "FT=1", "FLOW=1",
         "DF=1e-6", "SCALE=1e-6"},
        {"COLDINPHASE=" + inphase});
    hc.inlet_start = true;
    hc.held_start = {{"COLD.IN.T", kT},           {"COLD.IN.P", kP},          {"COLD.IN.X(BENZENE)", z[0]},
                     {"COLD.IN.X(TOLUENE)", z[1]}, {"COLD.IN.X(PROPANE)", z[2]}};
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    ASSERT_FALSE(c.states.empty());
    ASSERT_EQ(c.states.front().label, "inlets");
    qrorb::test::LabelledState s(*c.instance);
    s.x = c.states.front().x;
    const std::vector<Int>& cold = *c.instance->side_thermo_options("COLD");
    ASSERT_NE(&cold, c.instance->thermo_options());
    Int err = 0;
    const auto want = inphase == "0" ? qrorb::kit::flashed_properties(cold, ids, z, kT, kP, err)
                                     : qrorb::kit::phase_properties(cold, -1, ids, z, kT, kP, err);
    const double vapour = qrorb::kit::phase_properties(cold, 1, ids, z, kT, kP, err).first;
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(s["COLD.IN.H"], want.first, 1e-9 * std::abs(want.first));
    EXPECT_NEAR(s["COLD.IN.V"], want.second, 1e-9 * want.second);
    EXPECT_GT(std::abs(s["COLD.IN.H"] - vapour), 1000.0);
  }
}

}  // namespace
