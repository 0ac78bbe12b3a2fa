// The mixer's own start of a flashed outlet beside a solid that names ordinary components: the
// flash block holds every component the solid names out of both fluid phases, so the start splits
// the fluid the solid leaves, at its share of the flow, and blends the solid back. A solve holding
// the feeds and the duty closes from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/host_solver.hpp"
#include "streams/mixer_start_fixture.h"
#include "support/held_solve.h"
#include "support/host_fixture.h"

namespace {

struct SolidStartCase {
  const char* label;
  std::vector<std::string> words;
  int inlets;
  std::vector<std::string> fixed;  // beside the feeds and the other inlets' drops
};

void PrintTo(const SolidStartCase& c, std::ostream* os) { *os << c.label; }

class MixerSolidStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<SolidStartCase> {};

TEST_P(MixerSolidStart, FlashesTheFluidTheSolidLeavesAndSolvesHeld) {
  const SolidStartCase& sc = GetParam();
  std::optional<qrorb::test::MixerStart> at_start;
  ASSERT_NO_FATAL_FAILURE(
      qrorb::test::start_mixer(sc.label, sc.words, qrorb::test::mixer_held_feeds(sc.inlets, sc.fixed), at_start));
  auto& [hc, c, s] = *at_start;
  // The phase slots (free water's too) carry the fluid alone: their flows add up to the outlet's
  // less the solid's.
  const double fluid = s["OUT.FLOW"] - s["OUT.SOLID.FLOW"];
  EXPECT_GT(fluid, 0.0);
  double slots = 0.0;
  for (const char* slot : {"FLASH.VMOLE", "FLASH.LMOLE", "FLASH.WMOLE"})
    if (s.position(slot) > 0) slots += s[slot];
  EXPECT_NEAR(slots, fluid, 1e-9 * std::max(1.0, fluid));

  // A start where the block's rows are regular closes in a few steps (each of these in four or
  // fewer). Water alone started at its boiling point, where the row of the hydrocarbon vapour
  // fraction leaves that fraction free, closed only by halving its residual, in 28 steps.
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(std::move(c.instance), s.x, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  EXPECT_LE(r.iterations, 8);
}

// Flashed outlets on the extended path, a solid of benzene and toluene beside them: one inlet with
// two heat streams in, one out and equal pressures; five components with free water, benzene alone
// distributing. Started with the whole mix flashed, the phase slots carried the solid's flow as
// well (10 lbmol/h where the fluid is 3.33, 20 where it is 6) and the held solves stalled.
INSTANTIATE_TEST_SUITE_P(
    ExtendedPath, MixerSolidStart,
    ::testing::Values(
        SolidStartCase{"one_inlet_heat_streams",
                       {"NIN=1", "LISTS=1,2,3;1,2,3", "PHASE=0", "NFW=0", "CLASS=MIXED,CISOLID", "SOLID=1,2",
                        "EXTENDED=YES", "HEATIN=2", "HEATOUT=1", "EQUALP=YES", "SMOOTHING=0.5", "MAXIN=1"},
                       1,
                       {"DP_OUT", "Q_IN*", "Q_DUTY"}},
        SolidStartCase{"five_components_free_water",
                       {"LISTS=5,4,3,2,1;1;1,2,3,4,5", "PHASE=0", "NFW=3", "DIST=1", "SOLID=1,2", "EXTENDED=YES",
                        "HEATIN=2", "HEATOUT=0", "SMOOTHING=-1", "HBAL=1", "MASSUNIT=KG/H", "VOLUNIT=CFM"},
                       2,
                       {"Q_IN*"}},
        // Toluene distributing, water held in the liquid, benzene solid: the flash of that fluid
        // follows the split that boils toluene off up to the end of its branch (near 366.9 F at
        // 35 psia, where the liquid's two roots meet) and does not converge there; the split
        // temperature was sought onto that band (vapour 0.50 of a split the rows end below), and
        // the held solve stalled at a scaled norm of 0.0105 by the fold. The split above it
        // (vapour 0.636, toluene in the liquid at 5e-4) solves in two steps.
        SolidStartCase{"split_past_the_end_of_a_branch",
                       {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "PHASE=0", "NFW=0", "DIST=1,2", "SOLID=1",
                        "EXTENDED=YES", "HEATOUT=0"},
                       3,
                       {"Q_DUTY"}},
        // Benzene and toluene solid beside free water: the fluid they leave is water alone, whose
        // initialisation flash split a hydrocarbon share of 0 (its largest vapour fraction
        // (1 - z_w)/(1 - |Kw|) is 0) and started the block, the outlet's enthalpy and the duty
        // with NaN. Started all free water 10 F below its boiling point at 35 psia.
        SolidStartCase{"water_alone_beside_free_water",
                       {"LISTS=1,2,3;2,1;1,2,3", "PHASE=0", "NFW=3", "SOLID=1,2", "EXTENDED=YES"},
                       2,
                       {"Q_DUTY"}},
        // Benzene and toluene solid, the fluid they leave water, propane and ethylbenzene: at the
        // feeds' 400 F and 35 psia a vapour of one root, every K-value 1, where the bubble- and
        // dew-point searches both stopped at once. The block started on that trivial split, its
        // two phases one state, and the held solve was singular at its first step (rank 57 of
        // 58). Searched from Wilson's estimates, the points are near 34 F and 264 F.
        SolidStartCase{"one_root_at_the_feeds_state",
                       {"LISTS=5,4,3,2,1;1;1,2,3,4,5", "PHASE=0", "SOLID=1,2", "EXTENDED=YES"},
                       2,
                       {"Q_DUTY"}},
        // Benzene solid, the fluid it leaves propane alone: above its critical temperature at the
        // feeds' 400 F, where both point searches stopped at once and the block started on the
        // trivial split (singular at the held solve's first step). It starts at propane's boiling
        // point, near -4.6 F.
        SolidStartCase{"one_component_left_above_its_critical_temperature",
                       {"LISTS=1,4;1,4;1,4", "PHASE=0", "SOLID=1", "EXTENDED=YES"},
                       2,
                       {"Q_DUTY"}},
        // Benzene and toluene, the whole distributing range, solid: no component of the fluid
        // (water, propane, ethylbenzene, all held in the liquid) can go to the vapour, so no
        // flash splits it. Its flash left the slots unwritten (vapour enthalpy and volume 0, a
        // liquid of a vapour's molar volume) and the held solve stalled at a scaled norm of 4.36.
        SolidStartCase{"no_component_a_vapour_takes",
                       {"LISTS=5,4,3,2,1;1;1,2,3,4,5", "PHASE=0", "DIST=1,2", "SOLID=1,2", "EXTENDED=YES"},
                       2,
                       {"Q_DUTY"}}),
    [](const ::testing::TestParamInfo<SolidStartCase>& info) { return std::string(info.param.label); });

// The start of the flash block's slots of the components the solid takes: their rows (none an
// equilibrium row) hold their fugacity coefficients at 1 in the vapour and 0 in the liquid, which
// the start gives them (the flash gave its coefficients at infinite dilution, 0.97 and 5.5 for
// benzene), and their fractions a trace above the 0 their rows hold, off the kink the property
// calls have there: a liquid started with no flow, its fractions summing to 0.05, had its
// enthalpy row's slope along toluene's fraction one-sided at 3.3e6 where central differences
// give 0, and the Jacobian checks failed at the start.
struct HeldOutCase {
  const char* label;
  std::vector<std::string> words;
  std::vector<int> taken;  // places of the components the solid takes in the outlet's list
};

void PrintTo(const HeldOutCase& c, std::ostream* os) { *os << c.label; }

class MixerHeldOutStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<HeldOutCase> {};

TEST_P(MixerHeldOutStart, StartsWhatTheRowsHoldOffTheKink) {
  const HeldOutCase& hc0 = GetParam();
  std::optional<qrorb::test::MixerStart> at_start;
  ASSERT_NO_FATAL_FAILURE(qrorb::test::start_mixer(hc0.label, hc0.words, {}, at_start));
  qrorb::test::LabelledState& s = at_start->s;
  for (int i : hc0.taken) {
    const std::string at = "(" + std::to_string(i) + ")";
    EXPECT_EQ(s["FLASH.VFUGC" + at], 1.0) << at;
    EXPECT_EQ(s["FLASH.LFUGC" + at], 0.0) << at;
    for (const char* slot : {"FLASH.VCOMP", "FLASH.LCOMP"}) {
      const double v = s[slot + at];
      EXPECT_GT(v, 0.0) << slot << at;
      EXPECT_LE(v, 1e-3) << slot << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedPath, MixerHeldOutStart,
    ::testing::Values(
        // Benzene solid, toluene distributing, water held in the liquid.
        HeldOutCase{"benzene_solid", {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "PHASE=0", "DIST=1,2", "SOLID=1",
                                      "EXTENDED=YES", "HEATOUT=0"}, {1}},
        // Benzene and toluene solid beside free water, every component distributing: the vapour
        // started past its cap, the liquid the trial phase with no flow.
        HeldOutCase{"two_solid_beside_free_water",
                    {"LISTS=5,4,3,2,1;1;1,2,3,4,5", "PHASE=0", "NFW=3", "DIST=1", "SOLID=1,2", "EXTENDED=YES",
                     "HEATIN=2", "HEATOUT=0", "SMOOTHING=-1", "HBAL=1"},
                    {1, 2}}),
    [](const ::testing::TestParamInfo<HeldOutCase>& info) { return std::string(info.param.label); });

}  // namespace
