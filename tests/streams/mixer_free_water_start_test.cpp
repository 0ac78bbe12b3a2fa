// The mixer's own start of a liquid outlet with free water on the extended path: its flash block
// keeps the liquid's fugacity coefficient of water alone, which the start takes from the flash's
// (the flash gives one per component: written in full, the others ran on over the free water's
// mass and volume flows).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kit/instance.h"
#include "kit/options.h"
#include "streams/mixer_start_fixture.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class MixerFreeWaterStart : public HostFixture {};

// The rows of the instance at x along variable `var` (1-based): which rows it enters.
std::vector<double> slopes(kit::Instance& m, const std::vector<double>& x, kit::Int var) {
  std::vector<double> seed(x.size(), 0.0), f(static_cast<std::size_t>(m.sizes().neq)), df(f.size());
  seed[static_cast<std::size_t>(var - 1)] = 1.0;
  EXPECT_EQ(m.twin(1, x.data(), seed.data(), 1, f.data(), df.data(), 1), 0);
  return df;
}

// The one row the variables at `a` and `b` both enter holds at x within tol: with a fugacity
// coefficient and the temperature, the row that defines the coefficient.
void expect_shared_row_holds(kit::Instance& m, const std::vector<double>& x, kit::Int a, kit::Int b, double tol) {
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  const std::vector<double> by_a = slopes(m, x, a), by_b = slopes(m, x, b);
  int found = 0;
  for (std::size_t r = 0; r < f.size(); ++r)
    if (by_a[r] != 0.0 && by_b[r] != 0.0) {
      ++found;
      EXPECT_NEAR(f[r], 0.0, tol) << "row " << r + 1;
    }
  EXPECT_EQ(found, 1);
}

TEST_F(MixerFreeWaterStart, LiquidKeepsWatersFugacityCoefficientAndTheFreeWatersFlows) {
  std::optional<StartedInstance> started;
  ASSERT_NO_FATAL_FAILURE(start_free_water_mixer({"LISTS=1,2,3;2,1;1,2,3"}, {}, started));
  auto& [m, s] = *started;
  const kit::Int phi = s.position("FLASH.LFUGC(1)"), temp = s.position("OUT.T");
  ASSERT_GT(phi, 0);
  ASSERT_EQ(s.position("FLASH.LFUGC(2)"), 0) << "the liquid keeps one fugacity coefficient";
  // The free water's mass flow is no fugacity coefficient of the liquid: its row ties it to the
  // free water's moles.
  EXPECT_GT(s["FLASH.WMASS"] / s["FLASH.WMOLE"], 10.0);
  // The row that defines the coefficient (the one it enters beside the temperature) holds.
  expect_shared_row_holds(*m, s.x, phi, temp, 1e-3 * std::fabs(s["FLASH.LFUGC(1)"]));
}

// The block's liquid fraction, its extended fraction and slacks, the free water's sum and pure
// fugacity coefficient start as a liquid flash with free water gives them: left generic (a liquid
// fraction of 0.61 beside flows that give 0.88, part of the outlet in a vapour the block lacks)
// the first step took the fraction past 1, where the clipped rows leave it in no row. An outlet
// of nine parts in ten water (at 400 F) holds its whole flow in its liquid and free water: the
// liquid flash puts most of the water in a vapour the block lacks, and free water beyond nine
// tenths of the stream was reset to a twentieth of it; the phases held 6 of its 100 moles.
TEST_F(MixerFreeWaterStart, LiquidFractionAndFreeWaterSlotsFollowTheStartedFlows) {
  const struct {
    std::vector<std::string> lists;
    std::string solid;
  } cases[] = {{{"LISTS=1,2,3;2,1;1,2,3"}, "SOLID=1,2"},
               {{"LISTS=1,2,3;2,1;1,2,3"}, "SOLID=1"},
               {{"NIN=10", "LISTS=1,2,3;3;3;3;3;3;3;3;3;3;1,2,3"}, "SOLID=1,2"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lists.back() + " " + k.solid);
    std::optional<StartedInstance> started;
    ASSERT_NO_FATAL_FAILURE(start_free_water_mixer(k.lists, {k.solid}, started));
    auto& [m, s] = *started;
    ASSERT_GT(s.position("FLASH.LFRAC"), 0);
    const double l = s["FLASH.LMOLE"], w = s["FLASH.WMOLE"];
    ASSERT_GT(l, 0.0);
    ASSERT_GT(w, 0.0);
    // The liquid and the free water hold the whole outlet (a vapour-liquid flash left part of it
    // in a vapour the block lacks).
    EXPECT_NEAR(l + w, s["OUT.FLOW"], 1e-9 * s["OUT.FLOW"]);
    EXPECT_NEAR(s["FLASH.LFRAC"], l / (l + w), 1e-12);
    if (s.position("FLASH.VFRACX") > 0) {
      EXPECT_NEAR(s["FLASH.VFRACX"], l / (l + w), 1e-12);
    }
    for (const char* slack : {"FLASH.SLACKL", "FLASH.SLACKW"})
      if (s.position(slack) > 0) {
        EXPECT_EQ(s[slack], 0.0) << slack;
      }
    EXPECT_EQ(s["FLASH.WSUM"], 1.0);
    // The free water's fugacity coefficient meets the row that defines it (the one it enters
    // beside the temperature).
    const kit::Int phi = s.position("FLASH.WFUGC(1)"), temp = s.position("OUT.T");
    ASSERT_GT(phi, 0);
    expect_shared_row_holds(*m, s.x, phi, temp, 1e-9 * std::fabs(s["FLASH.WFUGC(1)"]));
  }
}

// The liquid starts holding the water its free water's fugacity dissolves in it, the phases' flows
// as the balances then give them: the initialisation flash leaves the liquid dry, where the
// water's equilibrium row (the one the liquid's and the free water's coefficients both enter)
// stood off by the free water's coefficient. A water inlet of its own leaves free water beside
// the saturated liquid.
TEST_F(MixerFreeWaterStart, LiquidStartsWithTheWaterItsFreeWaterDissolves) {
  std::optional<StartedInstance> started;
  ASSERT_NO_FATAL_FAILURE(start_free_water_mixer({"NIN=3", "LISTS=1,2,3;3;2,1;1,2,3"}, {"SOLID=1,2"}, started));
  auto& [m, s] = *started;
  const double l = s["FLASH.LMOLE"], w = s["FLASH.WMOLE"], xw = s["FLASH.LCOMP(3)"];
  ASSERT_GT(w, 0.0) << "the water all dissolved: no free water to test beside";
  EXPECT_GT(xw, 1e-3);
  // The water's balance over both phases.
  EXPECT_NEAR(l * xw + w, s["OUT.FLOW"] * s["OUT.X(WATER)"], 1e-9 * s["OUT.FLOW"]);
  const kit::Int liquid = s.position("FLASH.LFUGC(1)"), free = s.position("FLASH.WFUGC(1)");
  ASSERT_GT(liquid, 0);
  ASSERT_GT(free, 0);
  expect_shared_row_holds(*m, s.x, liquid, free, 1e-9 * std::fabs(s["FLASH.WFUGC(1)"]));
}

}  // namespace
}  // namespace qrorb::test
