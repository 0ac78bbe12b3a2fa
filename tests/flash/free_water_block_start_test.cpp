// The free water a model's own start gives its flash block (models::start_flash_block) where the
// initialisation flash finds none: a stream of methane and ethane beside water in its list. A
// block started with free water its stream lacks starts off its balances, and a block of one
// phase counts that water in the stream's enthalpy and molar volume.
#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<Int> fopt = opt;
    fopt[THERMO_OPT_LEVEL - 1] = 4, fopt[THERMO_OPT_FUGACITY - 1] = 1;
    const qrorb::models::FlashStartOptions f{fopt, gen.data(), 3, 6, false};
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
      EXPECT_NEAR(*slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_MOLE) + *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE),
                  flow, 1e-9 * flow);
    } else {
      EXPECT_LT(xw, 1e-3) << "the unsettled step " << d->comp[1];  // the flash's liquid, near dry
    }
  }
}

// A placed complementarity-form block of a vapour and a liquid beside free water (the vapour's,
// the liquid's and the free water's slacks, no liquid fraction of its own), started by the model's
// own start for a stream the flash finds a vapour beside free water (methane, ethane and 0.1 water
// at 100 F and 300 psia) and for a stream that splits into all three phases (propane added, 0 F):
// the split is of the whole feed, as the block's rows read it. VFRAC lies within 0 and 1 - WFRAC,
// every slack is 0 beside its phase, the slacks and sums meet the block's sum and split rows, and
// the free water's coefficient meets its equilibrium row. The extended split written into VFRAC
// had left the liquid's share below 0 and the sums apart by the trial liquid's shortfall.
// The vapour's fugacity coefficients are the property calls' (the fixture's options give none, and
// the equilibrium row's check read 0 against 0). With a trace of water (methane, n-pentane and
// 0.002 water at 155 F and 66 psia) the vapour holds all of it: the free water starts absent, its
// share 0, its fraction the vapour's water fugacity over pure water's and the balances met. It
// had started with the flash's share, below 0, beside the generic slacks.
TEST_F(FreeWaterBlockStart, ComplementaritySplitBesideFreeWaterIsOfTheWholeFeed) {
  struct Case {
    const char* name;
    std::vector<const char*> components;
    std::vector<double> z;
    double t, p;
    qrorb::models::OnePhaseStart start;
    bool water = true;  // whether the flash sets water free
  };
  const std::vector<Case> cases = {
      {"vapour", {"METHANE", "ETHANE", "WATER"}, {0.6, 0.3, 0.1}, 100.0, 300.0, qrorb::models::OnePhaseStart::past_boundary},
      {"vapour inside the phases",
       {"METHANE", "ETHANE", "WATER"},
       {0.6, 0.3, 0.1},
       100.0,
       300.0,
       qrorb::models::OnePhaseStart::inside_phases},
      {"three phases",
       {"METHANE", "PROPANE", "WATER"},
       {0.3, 0.5, 0.2},
       0.0,
       300.0,
       qrorb::models::OnePhaseStart::past_boundary},
      {"vapour with a trace of water",
       {"METHANE", "NPENTANE", "WATER"},
       {0.6, 0.398, 0.002},
       155.0,
       66.0,
       qrorb::models::OnePhaseStart::past_boundary,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    qrorb::test::start_harness_host(std::vector<std::string>(k.components.begin(), k.components.end()));
    std::vector<Int> fopt = opt;
    fopt[THERMO_OPT_LEVEL - 1] = 4, fopt[THERMO_OPT_FUGACITY - 1] = 1;
    const qrorb::models::FlashStartOptions f{fopt, gen.data(), 3, 6, false};
    qrorb::flashent::forget_owned();
    for (int w : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_WFRAC, FLASHENT_IDX_SLACKV,
                  FLASHENT_IDX_SLACKL, FLASHENT_IDX_SLACKW})
      qrorb::flashent::own(w);
    std::vector<double> none;
    qrorb::models::FlashStartSlots slots(none, 1, ids.size());
    qrorb::models::start_flash_block(f, ids, k.z, 100.0, k.t, k.p, std::ref(slots), k.start);
    qrorb::flashent::forget_owned();
    const double vfrac = *slots(FLASHENT_IDX_VFRAC), wfrac = *slots(FLASHENT_IDX_WFRAC);
    const double vfracx = *slots(FLASHENT_IDX_VFRACX), slv = *slots(FLASHENT_IDX_SLACKV);
    const double sll = *slots(FLASHENT_IDX_SLACKL), slw = *slots(FLASHENT_IDX_SLACKW);
    const double vsum = *slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_SUM);
    const double lsum = *slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_SUM);
    const double wsum = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_SUM);
    const double lfrac = 1.0 - vfrac - wfrac;
    const double wcomp = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_COMP);
    const double wfugc = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_FUGC);
    if (k.water)
      ASSERT_GT(wfrac, 0.0);
    else
      EXPECT_EQ(wfrac, 0.0);
    EXPECT_GE(vfrac, 0.0);
    EXPECT_GE(lfrac, 0.0) << "VFRAC " << vfrac << " WFRAC " << wfrac;
    for (double slack : {slv, sll, slw}) EXPECT_GE(slack, 0.0);
    EXPECT_EQ(slv * vfrac, 0.0);
    EXPECT_NEAR(sll * lfrac, 0.0, 1e-15);  // lfrac is 1 - VFRAC - WFRAC to rounding
    EXPECT_EQ(slw * wfrac, 0.0);
    EXPECT_NEAR(vsum - sll - lsum + slv, 0.0, 1e-12);
    EXPECT_NEAR(vsum - slw - wsum + slv, 0.0, 1e-12);
    EXPECT_NEAR(vfracx - std::min(sll, slw) - vfrac + slv, 0.0, 1e-12);
    const double* y = slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, 3);
    const double* x = slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, 3);
    const double phw = slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_FUGC, 3)[2];
    EXPECT_GT(phw, 0.0);
    EXPECT_NEAR(y[2] * phw, wcomp * wfugc, 1e-12);
    EXPECT_EQ(wsum, wcomp);
    EXPECT_NEAR(*slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE), wfrac * 100.0, 1e-9);
    if (!k.water) {
      // No water free: pure water's coefficient, as the free water's coefficient row takes it.
      const auto pure = qrorb::models::free_water_coefficient(fopt, 3, k.t, k.p,
                                                              slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_FUGC, 3)[2]);
      ASSERT_TRUE(pure);
      EXPECT_NEAR(wfugc, *pure, 1e-12 * *pure);
      EXPECT_LT(wcomp, 1.0);
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(vfrac * y[i] + lfrac * x[i] + (i == 2 ? wfrac * wcomp : 0.0), k.z[i], 1e-9) << i;
    }
  }
}

// A stream whose fractions sum to a half (methane 0.1, n-pentane 0.25, water 0.15 at 150 F and
// 14.7 psia): the flash finds no free water, and the start's vapour of its fractions made whole
// holds water 0.3, past saturation (its fugacity 1.29 times pure water's). The free water starts
// at its boundary: no share, no slack, its fraction the vapour's sum, its equilibrium, sum and
// split rows met. Its slack had started at the vapour's sum less the fugacity ratio, -0.29,
// where its complementarity row is off by as much.
TEST_F(FreeWaterBlockStart, FreeWaterPastSaturationStartsAtItsBoundary) {
  qrorb::test::start_harness_host({"METHANE", "NPENTANE", "WATER"});
  std::vector<Int> fopt = opt;
  fopt[THERMO_OPT_LEVEL - 1] = 4, fopt[THERMO_OPT_FUGACITY - 1] = 1;
  const qrorb::models::FlashStartOptions f{fopt, gen.data(), 3, 6, false};
  qrorb::flashent::forget_owned();
  for (int w : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_WFRAC, FLASHENT_IDX_SLACKV, FLASHENT_IDX_SLACKL,
                FLASHENT_IDX_SLACKW})
    qrorb::flashent::own(w);
  std::vector<double> none;
  qrorb::models::FlashStartSlots slots(none, 1, ids.size());
  qrorb::models::start_flash_block(f, ids, {0.1, 0.25, 0.15}, 100.0, 150.0, 14.7, std::ref(slots),
                                   qrorb::models::OnePhaseStart::past_boundary);
  qrorb::flashent::forget_owned();
  const double wfrac = *slots(FLASHENT_IDX_WFRAC), slw = *slots(FLASHENT_IDX_SLACKW);
  const double slv = *slots(FLASHENT_IDX_SLACKV), sll = *slots(FLASHENT_IDX_SLACKL);
  const double vsum = *slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_SUM);
  const double wsum = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_SUM);
  const double wcomp = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_COMP);
  const double wfugc = *slots(FLASHENT_IDX_WSLOT + FLASHENT_IDX_FUGC);
  const double yw = slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, 3)[2];
  const double phw = slots(FLASHENT_IDX_VSLOT + FLASHENT_IDX_FUGC, 3)[2];
  const auto pure = qrorb::models::free_water_coefficient(fopt, 3, 150.0, 14.7,
                                                          slots(FLASHENT_IDX_LSLOT + FLASHENT_IDX_FUGC, 3)[2]);
  ASSERT_TRUE(pure);
  ASSERT_GT(yw * phw / *pure, vsum + slv) << "the vapour's water is not past saturation: the case shows nothing";
  EXPECT_EQ(wfrac, 0.0);
  EXPECT_EQ(slw, 0.0);
  EXPECT_NEAR(wcomp, vsum + slv, 1e-15);
  EXPECT_EQ(wsum, wcomp);
  EXPECT_NEAR(yw * phw, wcomp * wfugc, 1e-12);
  EXPECT_NEAR(vsum - slw - wsum + slv, 0.0, 1e-12);
  EXPECT_NEAR(*slots(FLASHENT_IDX_VFRACX) - std::min(sll, slw) - *slots(FLASHENT_IDX_VFRAC) + slv, 0.0, 1e-12);
}

// Methane and n-pentane with a trace of water. Free water the flash finds near its switch (0 to
// 0.01 of the stream) is raised to the stream's water or a twentieth of it, and comes out of the
// water the phases hold: the vapour, the liquid and the free water hold the stream and each
// component of it (to the 1e-4 every trace starts at), the vapour its share (VFRAC) and the free
// water max(0, WFRAC) of it, and the stream's enthalpy is the phases' as started. Added on top, they
// had held 10.0075 of 10 at 0 F and 14.7 psia, 10.17 with 0.02 water at 155 F and 66 psia. Where the
// vapour holds all the water (the flash's fraction below 0, 155 F and 66 psia with 0.002 water) the
// flash's answer stays, none of it free (raised, 0.02 of water had been made). Methane 0.6 at 0 F
// and 300 psia, which the flash splits 0.53 with a pentane-rich liquid of one root, starts as the
// vapour past its share (its flow MVAPF of the stream, the rest free water): it holds the stream
// all the same, and a mixer solves from it to the split.
TEST_F(FreeWaterBlockStart, RaisedFreeWaterComesOutOfThePhasesWater) {
  qrorb::test::start_harness_host({"METHANE", "NPENTANE", "WATER"});
  std::vector<Int> fopt = opt;
  fopt[THERMO_OPT_LEVEL - 1] = 4, fopt[THERMO_OPT_FUGACITY - 1] = 1;
  const qrorb::models::FlashStartOptions f{fopt, gen.data(), 3, 6, false};
  enum class Water { raised, as_flashed, beside_vapour_past_share };
  struct Case {
    double methane, water, t, p;
    Water free;
  };
  const Case cases[] = {{0.6, 0.002, 0.0, 14.7, Water::raised},
                        {0.1, 0.002, 0.0, 66.0, Water::raised},
                        {0.1, 0.008, 100.0, 66.0, Water::raised},
                        {0.1, 0.02, 155.0, 66.0, Water::raised},
                        {0.1, 0.002, 155.0, 66.0, Water::as_flashed},
                        {0.6, 0.002, 0.0, 300.0, Water::beside_vapour_past_share}};
  const double flow = 10.0;
  for (const Case& c : cases) {
    SCOPED_TRACE("methane " + std::to_string(c.methane) + ", water " + std::to_string(c.water) + " at " +
                 std::to_string(c.t) + " F, " + std::to_string(c.p) + " psia");
    const std::vector<double> z{c.methane, 1.0 - c.methane - c.water, c.water};
    std::vector<double> none;
    qrorb::models::FlashStartSlots flashed(none, 1, ids.size()), slots(none, 1, ids.size());
    qrorb::models::initialisation_flash(f, ids, z, flow, c.t, c.p, std::ref(flashed));
    const auto [h, v] = qrorb::models::start_flash_block(f, ids, z, flow, c.t, c.p, std::ref(slots));
    const Int vs = FLASHENT_IDX_VSLOT, ls = FLASHENT_IDX_LSLOT, ws = FLASHENT_IDX_WSLOT;
    const double vmole = *slots(vs + FLASHENT_IDX_MOLE), lmole = *slots(ls + FLASHENT_IDX_MOLE);
    const double wmole = *slots(ws + FLASHENT_IDX_MOLE), vfrac = *slots(FLASHENT_IDX_VFRAC);
    const double wfrac = *slots(FLASHENT_IDX_WFRAC), found = *flashed(FLASHENT_IDX_WFRAC);
    const double cap = *slots(FLASHENT_IDX_MVAPF);
    switch (c.free) {
      case Water::raised:
        ASSERT_GE(found, 0.0);
        ASSERT_LE(found, 0.01);
        EXPECT_EQ(wfrac, std::min(0.05, c.water));
        break;
      case Water::as_flashed: EXPECT_EQ(wfrac, found); break;
      case Water::beside_vapour_past_share:
        ASSERT_NEAR(*flashed(FLASHENT_IDX_VFRACX), 0.53, 0.01) << "the flash's split";
        EXPECT_GT(vfrac, cap);
        EXPECT_NEAR(wfrac, 1.0 - cap, 1e-12);
        break;
    }
    EXPECT_NEAR(vmole + lmole + wmole, flow, 1e-12 * flow) << vmole << " " << lmole << " " << wmole;
    EXPECT_NEAR(wmole, std::max(wfrac, 0.0) * flow, 1e-12 * flow);
    EXPECT_NEAR(vmole, std::clamp(vfrac, 0.0, cap) * flow, 1e-12 * flow);
    for (const double m : {vmole, lmole, wmole}) EXPECT_GE(m, 0.0);
    const double* y = slots(vs + FLASHENT_IDX_COMP, 3);
    const double* x = slots(ls + FLASHENT_IDX_COMP, 3);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(vmole * y[i] + lmole * x[i] + (i == 2 ? wmole : 0.0), z[i] * flow, 2e-4 * flow) << i;
    double held_h = 0.0, held_v = 0.0;
    for (const auto& [at, m] : {std::pair<Int, double>{vs, vmole}, {ls, lmole}, {ws, wmole}})
      held_h += m * *slots(at + FLASHENT_IDX_ENTH), held_v += m * *slots(at + FLASHENT_IDX_MVOL);
    EXPECT_NEAR(h, held_h / flow, 1e-9 * std::abs(h));
    EXPECT_NEAR(v, held_v / flow, 1e-9 * std::abs(v));
  }
}

}  // namespace

namespace {

// A split inside the phases (a caller whose rows cross into two phases from a guessed state, as a
// compressor's outlet) beside free water, where the flash's answer lies outside them: the split
// lies within what the block's rows read as both phases present (above 0, below the vapour's
// share: MVAPF, or 1 where the vapour can hold all the water), every phase takes flow, the phases
// and free water hold the stream, and free water raised off its switch comes out of the phases'
// water rather than on top of it.
// - n-hexane and 0.99 water at 35 psia, 220 and 250 F: the flash's split past the vapour's share
//   (0.54 beside a share of 0.019; 0.94 beside 0.054) had been kept, tested against 0.05 and 0.95.
// - n-pentane, 0.01 methane and 0.002 water at 0 F and 66 psia: the flash's liquid, with one root
//   at its fractions, had been started all vapour past the vapour's share.
// - ethane, 0.03 methane and 0.005 water at 0 F and 14.7 psia: the flash's vapour, its free water
//   0.039 of 10 raised to 0.05 and split half and half, had held 0.0616 of water for the stream's 0.05.
TEST_F(FreeWaterBlockStart, InsidePhasesSplitLiesWithinTheVapoursShare) {
  struct Case {
    std::vector<std::string> components;
    std::vector<double> z;
    double t, p;
  };
  const Case cases[] = {
      {{"NHEXANE", "WATER"}, {0.01, 0.99}, 220.0, 35.0},
      {{"NHEXANE", "WATER"}, {0.01, 0.99}, 250.0, 35.0},
      {{"METHANE", "NPENTANE", "WATER"}, {0.01, 0.988, 0.002}, 0.0, 66.0},
      {{"METHANE", "ETHANE", "WATER"}, {0.03, 0.965, 0.005}, 0.0, 14.7},
  };
  std::vector<Int> fopt = opt;
  fopt[THERMO_OPT_LEVEL - 1] = 4, fopt[THERMO_OPT_FUGACITY - 1] = 1;
  const double flow = 10.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components[0] + " " + std::to_string(c.z[0]) + " at " + std::to_string(c.t) + " F, " +
                 std::to_string(c.p) + " psia");
    qrorb::test::start_harness_host(c.components);
    const std::size_t nc = c.z.size(), iw = nc - 1;
    std::vector<Int> list;
    for (std::size_t i = 1; i <= nc; ++i) list.push_back(static_cast<Int>(i));
    const qrorb::models::FlashStartOptions f{fopt, gen.data(), static_cast<Int>(nc), 6, false};
    std::vector<double> none;
    qrorb::models::FlashStartSlots flashed(none, 1, nc), slots(none, 1, nc);
    qrorb::models::initialisation_flash(f, list, c.z, flow, c.t, c.p, std::ref(flashed));
    const double split = *flashed(FLASHENT_IDX_VFRACX), cap = *flashed(FLASHENT_IDX_MVAPF);
    const double share = cap > 0.0 && cap <= 1.0 ? cap : 1.0;
    ASSERT_FALSE(split > 0.05 * share && split < 0.95 * share) << "the flash's split " << split << " lies inside";
    qrorb::models::start_flash_block(f, list, c.z, flow, c.t, c.p, std::ref(slots),
                                     qrorb::models::OnePhaseStart::inside_phases);
    const Int vs = FLASHENT_IDX_VSLOT, ls = FLASHENT_IDX_LSLOT, ws = FLASHENT_IDX_WSLOT;
    const double vmole = *slots(vs + FLASHENT_IDX_MOLE), lmole = *slots(ls + FLASHENT_IDX_MOLE);
    const double wmole = *slots(ws + FLASHENT_IDX_MOLE), vfrac = *slots(FLASHENT_IDX_VFRAC);
    EXPECT_GT(vfrac, 0.0);
    EXPECT_LT(vfrac, share) << "the vapour's share";
    EXPECT_EQ(*slots(FLASHENT_IDX_VFRACX), vfrac);
    EXPECT_NEAR(vmole, vfrac * flow, 1e-12 * flow);
    EXPECT_GT(lmole, 0.0);
    EXPECT_NEAR(wmole, std::max(*slots(FLASHENT_IDX_WFRAC), 0.0) * flow, 1e-12 * flow);
    EXPECT_NEAR(vmole + lmole + wmole, flow, 1e-12 * flow) << vmole << " " << lmole << " " << wmole;
    EXPECT_GE(wmole, *flashed(ws + FLASHENT_IDX_MOLE));
    // No water made: the phases' water and the free water hold the stream's, to the 1e-4 every
    // trace starts at.
    const double water = vmole * slots(vs + FLASHENT_IDX_COMP, nc)[iw] +
                         lmole * slots(ls + FLASHENT_IDX_COMP, nc)[iw];
    EXPECT_LE(water + wmole, c.z[iw] * flow + 2e-4 * flow) << "the phases' water " << water << " beside " << wmole;
  }
}

}  // namespace
