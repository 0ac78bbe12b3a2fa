// The mixer's start of a flashed outlet whose distributing range keeps its heavy components in the
// liquid: the outlet starts at a temperature where the initialisation flash splits it inside what
// the range lets into the vapour, the block at that flash's split, and a solve holding the feeds
// and the duty closes from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

struct SplitStartCase {
  const char* label;
  std::vector<std::string> words;
  int inlets;
  // The share of the outlet the range lets into the vapour (its distributing components'), and
  // whether the split temperature is sought (the flash at the midpoint of the bubble and dew points
  // leaves one phase): the start then splits off half of that share.
  double vapour_share;
  bool sought;
  // Whether the start is the held duty's state (the flash's own split, no free water placed by
  // hand): the solve then stays there.
  bool at_state;
};

void PrintTo(const SplitStartCase& c, std::ostream* os) { *os << c.label; }

class MixerSplitStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<SplitStartCase> {};

TEST_P(MixerSplitStart, StartsInsideTheRangesSplitAndSolvesHeldThere) {
  const SplitStartCase& sc = GetParam();
  std::optional<qrorb::test::MixerStart> at_start;
  ASSERT_NO_FATAL_FAILURE(
      qrorb::test::start_mixer(sc.label, sc.words, qrorb::test::mixer_held_feeds(sc.inlets, {"Q_DUTY"}), at_start));
  auto& [hc, c, s] = *at_start;
  // A split the range can give, not the placeholder of a stream that the flash left in one phase.
  const double vfrac = s["FLASH.VFRAC"];
  EXPECT_GT(vfrac, 0.05);
  EXPECT_LT(vfrac, sc.vapour_share);
  if (sc.sought) {
    EXPECT_NEAR(vfrac, 0.5 * sc.vapour_share, 1e-6);
  }
  // Two phases the rows can hold apart: a single component's at its boiling point (its fugacity
  // coefficients equal, on two roots of different volumes: above its critical temperature it has
  // one root, which both phases take), several components' of different compositions (not the
  // trivial split, one phase twice, where the rows leave the split free).
  const auto components = std::count_if(s.labels.begin(), s.labels.end(), [](const std::string& l) {
    return l.rfind("FLASH.VCOMP(", 0) == 0;
  });
  if (components == 1) {
    EXPECT_NEAR(s["FLASH.VFUGC(1)"], s["FLASH.LFUGC(1)"], 1e-4 * s["FLASH.VFUGC(1)"]);
    EXPECT_GT(s["FLASH.VMVOL"], 10.0 * s["FLASH.LMVOL"]);
  } else {
    double apart = 0.0;
    for (int i = 1; i <= components; ++i) {
      const std::string at = "(" + std::to_string(i) + ")";
      apart = std::max(apart, std::fabs(s["FLASH.VCOMP" + at] - s["FLASH.LCOMP" + at]));
    }
    EXPECT_GT(apart, 1e-3);
  }

  const qrorb::host::NewtonResult r = qrorb::test::solve_held(std::move(c.instance), s.x, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  if (!sc.at_state) return;
  EXPECT_LE(r.iterations, 3) << "the start lies at the held duty's state";
  EXPECT_NEAR(s["FLASH.VFRAC"], vfrac, 1e-4);
}

// Ten inlets of benzene, toluene, water, propane and ethylbenzene, 0.2 of each mixed, benzene and
// toluene a solid as well and the only distributing components (0.4 of the stream may enter the
// vapour): the flash leaves a liquid of water, propane and ethylbenzene on its vapour-like root
// above some 420 F, and splits the stream off the midpoint's one phase only between some 360 and
// 410 F, by less than the target.
// The same ten inlets with free water, water distributing too (0.6 may enter the vapour): half
// the stream is still the target; aimed at 0.3, the start met the free water's onset (at 238.9 F
// the vapour holds all the water, just saturated) and the solve stalled.
// Benzene and toluene, toluene kept in the liquid: a quarter of the stream may enter the vapour,
// which a target of half the stream would never meet.
// Half benzene, half propane: at the feeds' 400 F and 35 psia above the critical point of that
// composition, where the equation of state gives one root and every K-value is 1, so the bubble
// and dew searches from there ended at once; the start took 400 F for a boiling point and the flash
// split the stream into two equal phases, where the held solve was singular. Its points are near
// 27 F and 186 F; the split at the midpoint holds 0.48 of it as vapour.
// Benzene alone, with propane and ethylbenzene in a second substream: a single component was
// split at the feeds' 400 F, its phases' fugacity coefficients 0.97 and 4.99, and the held solve
// stalled at a scaled norm of 0.65; it starts at its boiling point, near 232.3 F.
// Propane alone: above its critical temperature at the feeds' 400 F, one root, its K-value 1, where
// both searches ended at once; the start split it there into two equal phases and the held solve
// was singular. Searched from Wilson's estimate (-4.8 F), it starts at its boiling point, near
// -4.6 F.
INSTANTIATE_TEST_SUITE_P(
    Ranges, MixerSplitStart,
    ::testing::Values(
        SplitStartCase{"ten_inlets_solids",
                       {"PHASE=0", "SOLID=1,2", "DIST=1,2", "NIN=10",
                        "LISTS=1;2;3;4;5;1,2;2,3;3,4;4,5;1,5;1,2,3,4,5"},
                       10,
                       0.4,
                       false,
                       true},
        SplitStartCase{"ten_inlets_free_water",
                       {"PHASE=0", "NFW=3", "DIST=1,3", "NIN=10", "LISTS=1;2;3;4;5;1,2;2,3;3,4;4,5;1,5;1,2,3,4,5"},
                       10,
                       0.6,
                       false,
                       false},
        SplitStartCase{"benzene_alone_distributes", {"PHASE=0", "DIST=1,1", "LISTS=1,2;2;1,2"}, 2, 0.25, true, true},
        SplitStartCase{"above_the_critical_point", {"PHASE=0", "LISTS=1,4;1,4;1,4"}, 2, 1.0, false, true},
        SplitStartCase{"one_component",
                       {"PHASE=0", "LISTS=1;1;1", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;5,4"},
                       2,
                       1.0,
                       false,
                       true},
        SplitStartCase{"one_component_above_its_critical_temperature", {"PHASE=0", "LISTS=4;4;4"}, 2, 1.0, false,
                       true}),
    [](const ::testing::TestParamInfo<SplitStartCase>& info) { return std::string(info.param.label); });

}  // namespace
