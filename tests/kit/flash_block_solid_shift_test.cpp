// The flash block's start on a feed whose enthalpy is known, beside a solid the block holds out:
// the feed's h is the fluid's share of the stream's enthalpy with the solid at the feed's
// temperature, and where the rows take the solid at the block's own temperature every search of
// the start meets h with the solid moved there (FlashFeed::solid_shift). The vapour-liquid block
// beside free water, started where its liquid and free water hold h, had sought the fluid's
// enthalpy alone: with the solid's enthalpy rising with the temperature it started that much too
// warm.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/flash_block_start.h"
#include "kit/thermo_defaults.h"
#include "models/common/liquid_beside_free_water.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class FlashBlockSolidShift : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE", "WATER"});
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
  }
  std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia
  const std::vector<Int> ids{1, 2, 3};
  const std::vector<double> z{0.35, 0.22, 0.43};
  const double p = 100.0;

  // The molar enthalpy the liquid (with the water its free water dissolves) and the free water
  // hold together at t.
  double liquid_and_free_water(double t) const {
    const auto d = qrorb::models::dissolve_free_water(opt, ids, z, 2, t, p);
    const auto w = qrorb::models::liquid_state(opt, {3}, {1.0}, t, p);
    EXPECT_TRUE(d && w);
    return d && w ? qrorb::models::share_stream(*d, 1.0, w->enth, w->mvol).enth : NAN;
  }
};

// A vapour-liquid block with free water under "MIX.": its split, the vapour's and the liquid's
// slots of the three components, the free water's slots and one fraction.
std::vector<std::string> free_water_block() {
  std::vector<std::string> out = {"MIX.FLASH.VFRAC"};
  for (const char* side : {"V", "L"}) {
    for (const char* w : {"MOLE", "TEMP", "PRES", "ENTH", "MVOL", "SUM"}) out.push_back("MIX.FLASH." + std::string(side) + w);
    for (const char* w : {"COMP", "FUGC"})
      for (int i = 1; i <= 3; ++i) out.push_back("MIX.FLASH." + std::string(side) + w + "(" + std::to_string(i) + ")");
  }
  for (const char* w : {"WMOLE", "WTEMP", "WPRES", "WENTH", "WMVOL", "WCOMP(1)", "WFRAC", "WVP", "MVAPF"})
    out.push_back("MIX.FLASH." + std::string(w));
  return out;
}

// n-hexane, n-heptane and water beside a solid whose enthalpy rises 10 Btu/lbmol of fluid per F
// from the feed's 100 F, at 100 psia: the feed's h is what the liquid and free water hold at 180 F,
// and the block starts below that, where they hold it with the solid's rise beside them. It had
// started at 180 F, 10 Btu/lbmol per F above the stream's enthalpy.
TEST_F(FlashBlockSolidShift, LiquidBesideFreeWaterStartsWhereItHoldsTheEnthalpyWithTheSolidMoved) {
  qrorb::kit::FlashFeed feed;
  feed.ids = ids, feed.z = z, feed.flow = 100.0, feed.t = 100.0, feed.p = p, feed.phase = 0, feed.water = 3;
  feed.h = liquid_and_free_water(180.0);
  ASSERT_TRUE(std::isfinite(feed.h));
  auto shift = [](double t) { return 10.0 * (t - 100.0); };
  feed.solid_shift = shift;
  const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(free_water_block(), "MIX.", opt, feed);
  ASSERT_EQ(s.errors, 0);
  ASSERT_TRUE(s.t.has_value()) << "started off the feed's temperature";
  EXPECT_LT(*s.t, 175.0);
  EXPECT_NEAR(liquid_and_free_water(*s.t) + shift(*s.t), feed.h, 0.5);
  // Without the solid the block starts where the fluid alone holds h.
  feed.solid_shift = {};
  const qrorb::kit::FlashBlockStart alone = qrorb::kit::flash_block_start(free_water_block(), "MIX.", opt, feed);
  ASSERT_TRUE(alone.t.has_value());
  EXPECT_NEAR(*alone.t, 180.0, 0.5);
}

}  // namespace
