// A model's own start of its flash block (models::start_flash_block) for a stream of several
// components without free water that the flash finds in one phase: methane and ethane with water
// 0.43 at 100 psia (its dew point near 271 F) above its dew point, and propane, n-butane and
// n-pentane 0.3, 0.3, 0.4 at 100 psia below its bubble point. The start is that phase: all of the stream in it at
// its enthalpy, the other phase the trial one in equilibrium with it, with no flow, its fractions
// summing below 1, and the split past the boundary by that shortfall, as the block's sum rows put
// it. The start had split such a stream half and half (the flash's split outside 0.05 to 0.95), a
// phase it does not form taking half of it: the vapour at 280 F started 28,835 Btu/lbmol below its
// enthalpy.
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
using qrorb::models::OnePhaseStart;

class OnePhaseBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
  }
  // F and psia, at the property level with fugacity coefficients that a flash block's rows read.
  const std::vector<Int> opt = [] {
    std::vector<Int> o = qrorb::kit::default_thermo_options(1, 3);
    o[THERMO_OPT_LEVEL - 1] = 4;
    o[THERMO_OPT_FUGACITY - 1] = 1;
    return o;
  }();
  const std::vector<Int> ids{1, 2, 3};
  std::vector<Int> gen = std::vector<Int>(64, 0);
  const qrorb::models::FlashStartOptions options{opt, gen.data(), 0, 6, false};
};

struct Case {
  std::vector<std::string> components;
  std::vector<double> z;
  double t;
  Int code;  // the stream's phase at t and 100 psia
};

const std::vector<Case> kOnePhase = {
    {{"METHANE", "ETHANE", "WATER"}, {0.35, 0.22, 0.43}, 280.0, 1},
    {{"METHANE", "ETHANE", "WATER"}, {0.35, 0.22, 0.43}, 300.0, 1},
    {{"PROPANE", "NBUTANE", "NPENTANE"}, {0.3, 0.3, 0.4}, 0.0, -1},
    {{"PROPANE", "NBUTANE", "NPENTANE"}, {0.3, 0.3, 0.4}, 40.0, -1},
    {{"PROPANE", "NBUTANE", "NPENTANE"}, {0.3, 0.3, 0.4}, 80.0, -1},
};

// The phase the flash finds takes the whole flow at the stream's fractions and the other phase is
// the trial one its equilibrium rows give, summing below 1; the split lies past the boundary by
// that shortfall (2 - sum x above 1, sum y - 1 below 0); the stream's enthalpy and molar volume
// are its phase's.
TEST_F(OnePhaseBlockStart, StartsInItsPhasePastTheBoundary) {
  const double flow = 2.0, p = 100.0;
  for (const Case& k : kOnePhase) {
    SCOPED_TRACE(k.components[0] + " at " + std::to_string(k.t) + " F");
    qrorb::test::start_harness_host(k.components);
    const std::size_t nc = ids.size();
    std::vector<double> none;
    qrorb::models::FlashStartSlots slots(none, 1, nc);
    const auto [h, v] = qrorb::models::start_flash_block(options, ids, k.z, flow, k.t, p, std::ref(slots));
    auto at = [&](Int word, std::size_t i = 0) { return slots(word, nc)[i]; };
    const Int present = k.code == 1 ? FLASHENT_IDX_VSLOT : FLASHENT_IDX_LSLOT;
    const Int absent = k.code == 1 ? FLASHENT_IDX_LSLOT : FLASHENT_IDX_VSLOT;
    EXPECT_EQ(at(present + FLASHENT_IDX_MOLE), flow);
    EXPECT_EQ(at(absent + FLASHENT_IDX_MOLE), 0.0);
    double trial = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      EXPECT_NEAR(at(present + FLASHENT_IDX_COMP, i), k.z[i], 1e-12);
      trial += at(absent + FLASHENT_IDX_COMP, i);
      EXPECT_NEAR(at(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, i) * at(FLASHENT_IDX_LSLOT + FLASHENT_IDX_FUGC, i),
                  at(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, i) * at(FLASHENT_IDX_VSLOT + FLASHENT_IDX_FUGC, i),
                  1e-9)
          << "component " << i + 1;
    }
    EXPECT_GT(trial, 0.1);
    EXPECT_LT(trial, 1.0);
    EXPECT_NEAR(at(FLASHENT_IDX_VFRACX), k.code == 1 ? 2.0 - trial : trial - 1.0, 1e-12);
    EXPECT_EQ(at(FLASHENT_IDX_VFRAC), at(FLASHENT_IDX_VFRACX));
    EXPECT_EQ(at(FLASHENT_IDX_VSLOT + FLASHENT_IDX_SUM), 1.0);
    EXPECT_EQ(at(FLASHENT_IDX_LSLOT + FLASHENT_IDX_SUM), 1.0);
    Int err = 0;
    const auto [hp, vp] = qrorb::kit::phase_properties(opt, k.code, ids, k.z, k.t, p, err);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(h, hp, 1e-9 * std::abs(hp));
    EXPECT_NEAR(v, vp, 1e-9 * vp);
    EXPECT_NEAR(at(present + FLASHENT_IDX_ENTH), hp, 1e-9 * std::abs(hp));
  }
}

// A caller that asks for a split inside the phases (a block to be solved into two phases from a
// guessed state of one) still takes one half of the stream in each, with the flash's compositions.
TEST_F(OnePhaseBlockStart, InsidePhasesSplitsHalfAndHalf) {
  const double flow = 2.0, p = 100.0;
  for (const Case& k : kOnePhase) {
    SCOPED_TRACE(k.components[0] + " at " + std::to_string(k.t) + " F");
    qrorb::test::start_harness_host(k.components);
    std::vector<double> none;
    qrorb::models::FlashStartSlots slots(none, 1, ids.size());
    qrorb::models::start_flash_block(options, ids, k.z, flow, k.t, p, std::ref(slots), OnePhaseStart::inside_phases);
    EXPECT_EQ(*slots(FLASHENT_IDX_VFRAC), 0.5);
    EXPECT_EQ(*slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE), 0.5 * flow);
    EXPECT_EQ(*slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE), 0.5 * flow);
  }
}

// A stream a little below its dew point (the same gas at 268 F) keeps the split the flash finds
// there, above 0.95, its enthalpy the flash's; cut off at 0.95 it started half and half some
// 27,000 Btu/lbmol lower, and a search for the temperature that holds an enthalpy met a jump at
// the dew point.
TEST_F(OnePhaseBlockStart, SplitNearTheDewPointIsKept) {
  qrorb::test::start_harness_host({"METHANE", "ETHANE", "WATER"});
  const std::vector<double> z{0.35, 0.22, 0.43};
  const double flow = 2.0, t = 268.0, p = 100.0;
  std::vector<double> none;
  qrorb::models::FlashStartSlots flashed(none, 1, ids.size());
  const double hf = qrorb::models::initialisation_flash(options, ids, z, flow, t, p, std::ref(flashed)).first;
  const double split = *flashed(FLASHENT_IDX_VFRACX);
  ASSERT_GT(split, 0.95);
  ASSERT_LT(split, 1.0);
  qrorb::models::FlashStartSlots slots(none, 1, ids.size());
  const double h = qrorb::models::start_flash_block(options, ids, z, flow, t, p, std::ref(slots)).first;
  EXPECT_EQ(*slots(FLASHENT_IDX_VFRAC), split);
  EXPECT_NEAR(*slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE), split * flow, 1e-12);
  EXPECT_NEAR(h, hf, 1e-6 * std::abs(hf));
}

// At 0 F and 100 psia the property system has one root at the stream's fractions (every K-value
// 1 there), and the flash had answered a split of 0.98 with both phases the stream, which the start
// moved to one half. The flash's answer is the liquid with the vapour it would form on a root of its
// own (propane 0.77 of it, summing to 0.17): the start is that liquid past its bubble point, as for
// any liquid (kOnePhase), the split sum(y) - 1 the flash gives.
TEST_F(OnePhaseBlockStart, LiquidOfOneRootIsStartedPastItsBubblePoint) {
  qrorb::test::start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  const std::vector<double> z{0.3, 0.3, 0.4};
  const double flow = 2.0, t = 0.0, p = 100.0;
  std::vector<double> none;
  qrorb::models::FlashStartSlots flashed(none, 1, ids.size());
  qrorb::models::initialisation_flash(options, ids, z, flow, t, p, std::ref(flashed));
  const double split = *flashed(FLASHENT_IDX_VFRACX);
  ASSERT_LT(split, -0.5);
  const double* y = flashed(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, 3);
  EXPECT_GT(y[0] / (y[0] + y[1] + y[2]), 0.7);  // propane's vapour
  qrorb::models::FlashStartSlots slots(none, 1, ids.size());
  qrorb::models::start_flash_block(options, ids, z, flow, t, p, std::ref(slots));
  EXPECT_NEAR(*slots(FLASHENT_IDX_VFRAC), split, 1e-9);
  EXPECT_EQ(*slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE), 0.0);
  EXPECT_EQ(*slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE), flow);
}

}  // namespace

namespace {

// Beside free water (n-hexane, n-heptane and water 0.35, 0.22, 0.43, the water free, at 100 psia)
// the flash answers a liquid below its bubble point with the vapour it would form on a root of its
// own, its split below 0 and no vapour flow. The start keeps that answer, as the host's start does:
// it had split the stream half and half, half of the hydrocarbons in a vapour they do not form.
TEST_F(OnePhaseBlockStart, LiquidBesideFreeWaterKeepsTheFlashsAnswer) {
  qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE", "WATER"});
  const std::vector<double> z{0.35, 0.22, 0.43};
  const double flow = 2.0, p = 100.0;
  const qrorb::models::FlashStartOptions beside_water{opt, gen.data(), 3, 6, false};
  for (const double t : {150.0, 180.0}) {
    SCOPED_TRACE(t);
    std::vector<double> none;
    qrorb::models::FlashStartSlots flashed(none, 1, ids.size());
    Int errors = 0;
    qrorb::models::initialisation_flash(beside_water, ids, z, flow, t, p, std::ref(flashed), &errors);
    ASSERT_EQ(errors, 0);
    const double split = *flashed(FLASHENT_IDX_VFRACX);
    ASSERT_LT(split, 0.0) << "a liquid, its vapour absent";
    const double water = *flashed(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE);
    ASSERT_GT(water, 0.5 * z[2] * flow);

    qrorb::models::FlashStartSlots slots(none, 1, ids.size());
    qrorb::models::start_flash_block(beside_water, ids, z, flow, t, p, std::ref(slots));
    EXPECT_EQ(*slots(FLASHENT_IDX_VFRAC), split);
    EXPECT_EQ(*slots(FLASHENT_IDX_VFRACX), split);
    EXPECT_EQ(*slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE), 0.0);
    EXPECT_NEAR(*slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE) + *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE), flow,
                1e-12 * flow);
    // The absent vapour on a root of its own: far larger a molar volume than the liquid's.
    EXPECT_GT(*slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MVOL), 10.0 * *slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MVOL));
  }
}

}  // namespace
