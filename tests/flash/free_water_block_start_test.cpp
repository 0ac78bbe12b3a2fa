// The free water a model's own start gives its flash block (models::start_flash_block) where the
// initialisation flash finds none: a stream of methane and ethane beside water in its list. A
// block started with free water its stream lacks starts off its balances, and a block of one
// phase counts that water in the stream's enthalpy and molar volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flashent/layout.h"
#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "models/common/flash_block_start.h"
#include "models/common/liquid_beside_free_water.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class FreeWaterBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "ETHANE", "WATER"});
  }
  const std::vector<Int> ids{1, 2, 3};
  const std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia
  std::vector<Int> gen = std::vector<Int>(64, 0);
};

// The stream's water at 0 and at 1 % (a vapour at 100 F and 300 psia holds it all): the free
// water started is never more than the stream's water, none where it has none, and a block of one
// phase gives the stream's enthalpy as its vapour's.
TEST_F(FreeWaterBlockStart, NeverMoreFreeWaterThanTheStreamHolds) {
  for (const double zw : {0.0, 0.01}) {
    SCOPED_TRACE("water fraction " + std::to_string(zw));
    const std::vector<double> z{0.6 * (1.0 - zw), 0.4 * (1.0 - zw), zw};
    const double flow = 100.0, t = 100.0, p = 300.0;
    std::vector<double> none;
    qrorb::models::FlashStartSlots slots(none, 1, ids.size());
    const qrorb::models::FlashStartOptions f{opt, gen.data(), 3, 6, false};
    const auto [h, v] = qrorb::models::start_flash_block(f, ids, z, flow, t, p, std::ref(slots));
    const double wmole = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE), wfrac = *slots(FLASHENT_IDX_WFRAC);
    EXPECT_LE(wmole, zw * flow);
    EXPECT_LE(wfrac, zw);
    if (zw == 0.0) {
      EXPECT_EQ(wmole, 0.0);
    }
    Int err = 0;
    const auto [hv, vv] = qrorb::kit::phase_properties(opt, 1, ids, z, t, p, err);
    ASSERT_EQ(err, 0);
    if (zw == 0.0) {
      EXPECT_NEAR(h, hv, 1e-3 * std::abs(hv));
    }
  }
}

// A placed block of a liquid beside free water (a liquid fraction, no vapour fraction) of n-hexane
// and 0.9 water at 300 psia: the model's start gives its liquid the water the free water's fugacity
// dissolves in it where the substitution on that fraction settles (200 F), and keeps the flash's
// liquid (water 1e-4) where it does not (400 F: its last step 0.598, its water's fugacity 1.112 against the
// free water's 0.769), rather than write that step's fraction as the dissolved water.
TEST_F(FreeWaterBlockStart, LiquidBesideFreeWaterTakesTheDissolvedWaterOnlyWhereItSettles) {
  qrorb::test::start_harness_host({"NHEXANE", "WATER"});
  std::vector<Int> level = opt;
  level[THERMO_OPT_LEVEL - 1] = 4;
  level[THERMO_OPT_FUGACITY - 1] = 1;
  const std::vector<Int> two{1, 2};
  const std::vector<double> z{0.1, 0.9};
  const double flow = 10.0, p = 300.0;
  const qrorb::models::FlashStartOptions beside_water{level, gen.data(), 2, 6, false};
  for (const auto& [t, settles] : {std::pair<double, bool>{200.0, true}, {400.0, false}}) {
    SCOPED_TRACE(t);
    const auto d = qrorb::models::dissolve_free_water(level, two, z, 1, t, p);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->settled, settles);
    qrorb::flashent::forget_owned();
    qrorb::flashent::own(FLASHENT_IDX_LFRAC);
    std::vector<double> none;
    qrorb::models::FlashStartSlots slots(none, 1, two.size());
    qrorb::models::start_flash_block(beside_water, two, z, flow, t, p, std::ref(slots));
    qrorb::flashent::forget_owned();
    const double xw = slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, 2)[1];
    const double phi = slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_FUGC, 2)[1];
    if (settles) {
      const auto free = qrorb::models::free_water_coefficient(level, 2, t, p, phi);
      ASSERT_TRUE(free);
      EXPECT_GT(xw, 0.0);
      EXPECT_NEAR(xw * phi, *free, 1e-9 * *free);
      EXPECT_NEAR(*slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE) + *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE), flow,
                  1e-9 * flow);
    } else {
      EXPECT_LT(xw, 1e-3) << "the unsettled step " << d->comp[1];  // the flash's liquid, near dry
    }
  }
}

}  // namespace
