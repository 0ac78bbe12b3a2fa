// A model's own start of its flash block (models::start_flash_block) for a stream above its dew
// point: methane and ethane with water 0.43 at 100 psia, whose dew point lies near 271 F. The
// start is the vapour the flash finds: all of the stream in the vapour at its enthalpy, the liquid
// the trial phase in equilibrium with it, with no flow, its fractions summing below 1, and the
// split past 1 by that shortfall, as the block's sum rows put it. The start had split such a
// stream half and half (the flash's split outside 0.05 to 0.95), a liquid it does not form taking
// half of it, and the stream's enthalpy some 27,000 Btu/lbmol below its vapour's.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "models/common/flash_block_start.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class VapourBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "ETHANE", "WATER"});
  }
  const std::vector<Int> ids{1, 2, 3};
  const std::vector<Int> opt = [] {
    std::vector<Int> o = qrorb::kit::default_thermo_options(1, 3);  // F and psia
    o[THERMO_OPT_LEVEL - 1] = 4;
    o[THERMO_OPT_FUGACITY - 1] = 1;
    return o;
  }();
  std::vector<Int> gen = std::vector<Int>(64, 0);
};

TEST_F(VapourBlockStart, AboveItsDewPointStartsAsTheVapour) {
  const std::vector<double> z{0.35, 0.22, 0.43};
  const double flow = 2.0, p = 100.0;
  for (const double t : {280.0, 300.0}) {
    SCOPED_TRACE(std::to_string(t) + " F");
    std::vector<double> none;
    qrorb::models::FlashStartSlots slots(none, 1, ids.size());
    const qrorb::models::FlashStartOptions f{opt, gen.data(), 0, 6, false};
    const auto [h, v] = qrorb::models::start_flash_block(f, ids, z, flow, t, p, std::ref(slots));
    auto at = [&](Int word, std::size_t i = 0) { return slots(word, ids.size())[i]; };
    const Int vs = FLASHENT_IDX_VSLOT, ls = FLASHENT_IDX_LSLOT;
    EXPECT_EQ(at(vs + FLASHENT_IDX_MOLE), flow);
    EXPECT_EQ(at(ls + FLASHENT_IDX_MOLE), 0.0);
    double lsum = 0.0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_NEAR(at(vs + FLASHENT_IDX_COMP, i), z[i], 1e-12);
      lsum += at(ls + FLASHENT_IDX_COMP, i);
      EXPECT_NEAR(at(ls + FLASHENT_IDX_COMP, i) * at(ls + FLASHENT_IDX_FUGC, i),
                  at(vs + FLASHENT_IDX_COMP, i) * at(vs + FLASHENT_IDX_FUGC, i), 1e-9)
          << "component " << i + 1;
    }
    EXPECT_LT(lsum, 1.0);
    EXPECT_NEAR(at(FLASHENT_IDX_VFRACX), 2.0 - lsum, 1e-12);
    EXPECT_EQ(at(FLASHENT_IDX_VFRAC), at(FLASHENT_IDX_VFRACX));
    EXPECT_EQ(at(vs + FLASHENT_IDX_SUM), 1.0);
    EXPECT_EQ(at(ls + FLASHENT_IDX_SUM), 1.0);
    // The stream's enthalpy and molar volume are its vapour's.
    Int err = 0;
    const auto [hv, vv] = qrorb::kit::phase_properties(opt, 1, ids, z, t, p, err);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(h, hv, 1e-9 * std::abs(hv));
    EXPECT_NEAR(v, vv, 1e-9 * vv);
    EXPECT_NEAR(at(vs + FLASHENT_IDX_ENTH), hv, 1e-9 * std::abs(hv));
  }
}

}  // namespace
