// The complementarity form's block of a vapour and a liquid beside free water: its vapour and free
// water fractions are shares of the whole feed, the liquid holds what they leave, and each slack
// takes how far its phase's split lies past a vanished phase's boundary (0 for a phase present).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/flash_block_start.h"
#include "kit/thermo_defaults.h"
#include "models/common/liquid_beside_free_water.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

// Methane, n-pentane and water with the water free.
class VapourLiquidFreeWaterSlacks : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "NPENTANE", "WATER"});
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
  }
  std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia

  // The block's labels under "FLASH." as the form places them: the extended fraction, the vapour's
  // and free water's fractions, three slacks, the vapour and liquid slots of three components and
  // the free water's slot of one.
  static std::vector<std::string> block_labels() {
    std::vector<std::string> out;
    for (const char* w : {"VFRACX", "VFRAC", "WFRAC", "SLACKV", "SLACKL", "SLACKW"}) out.push_back(w);
    for (const char* side : {"V", "L"}) {
      for (const char* w : {"MOLE", "TEMP", "PRES", "ENTH", "MVOL", "SUM"}) out.push_back(std::string(side) + w);
      for (const char* w : {"COMP", "FUGC"})
        for (int i = 1; i <= 3; ++i) out.push_back(std::string(side) + w + "(" + std::to_string(i) + ")");
    }
    for (const char* w : {"WMOLE", "WTEMP", "WPRES", "WENTH", "WMVOL", "WCOMP(1)", "WSUM", "WFUGC(1)"})
      out.push_back(w);
    for (std::string& l : out) l = "FLASH." + l;
    return out;
  }
};

// At 155 F and 66 psia the feed is a vapour beside free water (its hydrocarbons' trial liquid sums
// to 0.61): the flash's split of the whole feed, 0.996, lies past the vapour's share of 0.607 by
// that shortfall, which the liquid's slack carries. At 40 F a liquid forms and every slack is 0.
// The start had written the extended split into VFRAC (the liquid's share then 1 - 0.996 - 0.393,
// below 0) and left the slacks, the free water's sum and its coefficient at the host's generic
// values: the analyzer's stream of them met a singular Jacobian at the first iterate.
// With a trace of water (0.002) the vapour holds all of it at 155 F and the free water is absent:
// its fraction 0, its slack and its fraction the vapour's water fugacity over pure water's, as its
// equilibrium, sum and coefficient rows hold them. The start had written the flash's free-water
// fraction (-0.97) beside a fraction of 1 and the vapour's split past 1, the component balances
// and the free water's flow row off by that share.
TEST_F(VapourLiquidFreeWaterSlacks, SplitOfTheWholeFeedWithTheVanishedPhasesSlack) {
  struct Case {
    const char* name;
    double t;
    std::vector<double> z;
    bool liquid;  // whether a hydrocarbon liquid forms
    bool water;   // whether water is free
    // Where no liquid forms, the least slack of the liquid: its trial liquid's shortfall, 0.39
    // beside free water. With a trace of water the flash's trial liquid is the vapour's
    // hydrocarbons on the vapour's root (every K-value 1), short of the vapour's sum by the water
    // alone (0.002).
    double slackl_above = 0.0;
  };
  const std::vector<double> wet = {0.3496600658, 0.2214282181, 0.428911716};
  const std::vector<Case> cases = {
      {"vapour beside free water", 155.0, wet, false, true, 0.3},
      {"three phases", 40.0, wet, true, true},
      {"vapour with a trace of water", 155.0, {0.6, 0.398, 0.002}, false, false, 0.0},
  };
  const std::vector<std::string> labels = block_labels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qrorb::kit::FlashFeed feed;
    feed.ids = {1, 2, 3}, feed.z = c.z;
    feed.flow = 0.5708204, feed.t = c.t, feed.p = 66.0, feed.phase = 0, feed.water = 3;
    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(opt, feed);
    ASSERT_EQ(f.errors, 0);
    ASSERT_EQ(f.wfrac > 0.0, c.water) << f.wfrac;
    const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "", opt, feed);
    ASSERT_EQ(s.errors, 0);
    std::map<std::string, double> at;
    for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(6)] = v;
    for (const std::string& l : labels) EXPECT_EQ(at.count(l.substr(6)), 1u) << l << " not started";

    const double vfrac = at["VFRAC"], wfrac = at["WFRAC"], lfrac = 1.0 - vfrac - wfrac;
    const double slackv = at["SLACKV"], slackl = at["SLACKL"], slackw = at["SLACKW"];
    EXPECT_EQ(slackv, 0.0);
    if (c.water) {
      EXPECT_GT(wfrac, 0.3);
      EXPECT_EQ(slackw, 0.0);
    } else {
      EXPECT_EQ(wfrac, 0.0);
      EXPECT_GT(slackw, 0.9);
    }
    if (c.liquid) {
      EXPECT_GT(lfrac, 0.01);
      EXPECT_EQ(slackl, 0.0);
    } else {
      EXPECT_NEAR(lfrac, 0.0, 1e-12);
      EXPECT_GT(slackl, c.slackl_above);
    }
    // What the slacks carry: the flash's split of the whole feed, past the vapour's share.
    EXPECT_NEAR(vfrac + slackl - slackv, f.vfrac, 1e-12);
    // Each slack beside its phase's fraction: one of the two 0, neither below.
    for (const auto& [slack, frac] : {std::pair{slackv, vfrac}, {slackl, lfrac}, {slackw, wfrac}}) {
      EXPECT_GE(slack, 0.0);
      EXPECT_GE(frac, -1e-12);
      EXPECT_NEAR(std::min(slack, frac), 0.0, 1e-12);
    }
    // The form's rows: flows of the shares, the sums their fractions' own and apart by the slacks,
    // the extended fraction, the balances of the components and the free water's equilibrium, sum
    // and coefficient (pure liquid water's, where none of the water is free).
    EXPECT_NEAR(at["VMOLE"], vfrac * feed.flow, 1e-9);
    EXPECT_NEAR(at["WMOLE"], wfrac * feed.flow, 1e-9);
    EXPECT_NEAR(at["LMOLE"], lfrac * feed.flow, 1e-9);
    double vsum = 0.0, lsum = 0.0;
    for (int i = 1; i <= 3; ++i) {
      const std::string n = "(" + std::to_string(i) + ")";
      vsum += at["VCOMP" + n], lsum += at["LCOMP" + n];
      const double water = i == 3 ? wfrac * at["WCOMP(1)"] : 0.0;
      EXPECT_NEAR(vfrac * at["VCOMP" + n] + lfrac * at["LCOMP" + n] + water, feed.z[static_cast<std::size_t>(i - 1)],
                  1e-6)
          << n;
    }
    EXPECT_NEAR(at["VSUM"], vsum, 1e-5);  // the flash's tolerance
    EXPECT_NEAR(at["LSUM"], lsum, 1e-5);
    EXPECT_EQ(at["WSUM"], at["WCOMP(1)"]);
    EXPECT_NEAR(at["VSUM"] - slackl - at["LSUM"] + slackv, 0.0, 1e-12);
    EXPECT_NEAR(at["VSUM"] - slackw - at["WSUM"] + slackv, 0.0, 1e-12);
    EXPECT_NEAR(at["VFRACX"], vfrac - slackv + std::min(slackl, slackw), 1e-15);
    EXPECT_NEAR(at["VCOMP(3)"] * at["VFUGC(3)"], at["WCOMP(1)"] * at["WFUGC(1)"], 1e-15);
    if (!c.water) {
      const auto pure = qrorb::models::free_water_coefficient(opt, 3, c.t, feed.p, at["LFUGC(3)"]);
      ASSERT_TRUE(pure);
      EXPECT_NEAR(at["WFUGC(1)"], *pure, 1e-12 * *pure);
      EXPECT_LT(at["WCOMP(1)"], 1.0);
    }
  }
}

}  // namespace
