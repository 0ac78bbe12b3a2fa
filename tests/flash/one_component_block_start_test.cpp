// A model's own start of a flash block of one component whose temperature and pressure rows
// outside the block hold (models::start_flash_block with held_state: an exchanger side's
// saturation point): propane alone at 66 psia, a vapour at 100 F and a liquid at 0 F (its boiling
// point there is near 30 F). Split inside the phases, both slots hold the one component and no row
// sets the split at a held temperature; started in its one phase, past the boundary as the rows
// hold it, the block meets its equilibrium, sum and balance rows.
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

class OneComponentBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"PROPANE"});
  }
  const std::vector<Int> ids{1};
  // F and psia, at the property level with fugacity coefficients that a flash block's rows read.
  const std::vector<Int> opt = [] {
    std::vector<Int> o = qrorb::kit::default_thermo_options(1, 1);
    o[THERMO_OPT_LEVEL - 1] = 4;
    return o;
  }();
  std::vector<Int> gen = std::vector<Int>(64, 0);
};

// Held, the stream's one phase takes the whole flow and the other the fraction its equilibrium row
// gives (below 1), the split past the boundary by that fraction's shortfall (above 1 for the
// vapour, below 0 for the liquid), and the stream's enthalpy and volume are its phase's. Not held,
// the split stays inside the phases, half each, as every other block's start keeps it.
TEST_F(OneComponentBlockStart, HeldStateStartsInItsOnePhase) {
  const struct {
    double t;
    Int code;  // the stream's phase at t
  } cases[] = {{100.0, 1}, {0.0, -1}};
  const double flow = 0.8, p = 66.0;
  const qrorb::models::FlashStartOptions o{opt, gen.data(), 0, 6, false};
  for (const auto& k : cases) {
    SCOPED_TRACE("t " + std::to_string(k.t));
    Int err = 0;
    const auto [hp, vp] = qrorb::kit::phase_properties(opt, k.code, ids, {1.0}, k.t, p, err);
    ASSERT_EQ(err, 0);
    std::vector<double> none;
    qrorb::models::FlashStartSlots held(none, 1, ids.size());
    const auto [h, v] = qrorb::models::start_flash_block(o, ids, {1.0}, flow, k.t, p, std::ref(held),
                                                         qrorb::models::OnePhaseStart::held_one_component);
    auto at = [&](Int slot, Int word) { return *held(slot + word); };
    const Int present = k.code == 1 ? FLASHENT_IDX_VSLOT : FLASHENT_IDX_LSLOT;
    const Int absent = k.code == 1 ? FLASHENT_IDX_LSLOT : FLASHENT_IDX_VSLOT;
    const double trial = at(absent, FLASHENT_IDX_COMP);
    EXPECT_EQ(at(present, FLASHENT_IDX_MOLE), flow);
    EXPECT_EQ(at(absent, FLASHENT_IDX_MOLE), 0.0);
    EXPECT_EQ(at(present, FLASHENT_IDX_COMP), 1.0);
    EXPECT_GT(trial, 0.1);
    EXPECT_LT(trial, 1.0);
    EXPECT_NEAR(trial * at(absent, FLASHENT_IDX_FUGC), at(present, FLASHENT_IDX_FUGC), 1e-12);
    EXPECT_EQ(at(FLASHENT_IDX_VSLOT, FLASHENT_IDX_SUM), 1.0);
    EXPECT_EQ(at(FLASHENT_IDX_LSLOT, FLASHENT_IDX_SUM), 1.0);
    const double split = *held(FLASHENT_IDX_VFRAC);
    EXPECT_EQ(*held(FLASHENT_IDX_VFRACX), split);
    EXPECT_DOUBLE_EQ(split, k.code == 1 ? 2.0 - trial : trial - 1.0);
    EXPECT_NEAR(h, hp, 1e-9 * std::abs(hp));
    EXPECT_NEAR(v, vp, 1e-9 * vp);
    EXPECT_NEAR(at(present, FLASHENT_IDX_ENTH), hp, 1e-9 * std::abs(hp));

    qrorb::models::FlashStartSlots inside(none, 1, ids.size());
    qrorb::models::start_flash_block(o, ids, {1.0}, flow, k.t, p, std::ref(inside));
    EXPECT_EQ(*inside(FLASHENT_IDX_VFRAC), 0.5);
    EXPECT_EQ(*inside(FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE), 0.5 * flow);
  }
}

}  // namespace
