// A model's own start of its flash block (models::start_flash_block) for a stream that is nearly
// all water: water with a trace of n-hexane, from none to 0.05, at 35 psia (water boils near
// 259 F), beside free water. Below the boiling point the flash holds the water free and the trace
// in a vapour past its share (the hydrocarbon liquid absent); above it the vapour holds the
// whole stream. The start had left such streams off the block's balances: at 250 F a free-water
// fraction of 0.9 or more moved to a twentieth of the stream (0.50 to 0.55 of 10 in the phases),
// a split past 1 split half and half beside its free water (17.3 of 10 with 0.05 n-hexane), and
// at 280 F every such stream started as 5 vapour, 5 liquid and 0.5 free water. n-hexane with 0.02
// water, which the vapour holds whole from about 210 F (the flash's MVAPF above 1), had started
// half and half beside free water of all its water at 220 and 250 F; and the phase a kept split
// lacks, scaled to sum to 1, had put its sum row off by up to 1 (the trial liquid of water with
// 1e-12 n-hexane at 280 F).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "kit/thermo_defaults.h"
#include "models/common/flash_block_start.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;
using qrorb::models::OnePhaseStart;

class NearWaterBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"NHEXANE", "WATER"});
  }
  // F and psia, at the property level with fugacity coefficients that a flash block's rows read.
  const std::vector<Int> opt = [] {
    std::vector<Int> o = qrorb::kit::default_thermo_options(1, 3);
    o[THERMO_OPT_LEVEL - 1] = 4;
    o[THERMO_OPT_FUGACITY - 1] = 1;
    return o;
  }();
  const std::vector<Int> ids{1, 2};
  std::vector<Int> gen = std::vector<Int>(64, 0);
};

// The block's balance rows at the start, its fractions read as the rows read them without the
// lookahead: the free water's share max(0, WFRAC); the vapour's 0 below a split of 0, past the
// largest vapour fraction beside free water (VFMAX, from the free water's vapour pressure) MVAPF,
// or 1 where VFMAX is 1; the liquid's the rest. The total and free-water flow rows hold for every
// start; the vapour's flow, the component balances, the enthalpy balance and the sum rows (an
// absent phase's sum short of 1 by its split's extension) where the start keeps the split the
// rows read (`closes`), not one moved inside the phases for the rows to cross from.
TEST_F(NearWaterBlockStart, PhasesAndFreeWaterHoldTheStream) {
  const double flow = 10.0, p = 35.0;
  for (const OnePhaseStart start : {OnePhaseStart::past_boundary, OnePhaseStart::inside_phases})
    for (const double t : {200.0, 220.0, 250.0, 280.0})
      for (const double trace : {0.0, 1e-12, 1e-6, 1e-3, 0.01, 0.05, 0.98}) {
        const bool closes = start != OnePhaseStart::inside_phases;
        char label[80];
        std::snprintf(label, sizeof label, "%s%g F, n-hexane %g", closes ? "" : "inside the phases, ", t, trace);
        SCOPED_TRACE(label);
        const std::vector<double> z{trace, 1.0 - trace};
        std::vector<double> none;
        qrorb::models::FlashStartSlots slots(none, 1, ids.size());
        const qrorb::models::FlashStartOptions o{opt, gen.data(), 2, 6, false};
        qrorb::models::FlashStartSlots flashed(none, 1, ids.size());
        qrorb::models::initialisation_flash(o, ids, z, flow, t, p, std::ref(flashed));
        const auto [h, v] = qrorb::models::start_flash_block(o, ids, z, flow, t, p, std::ref(slots), start);
        auto at = [&](Int word) { return *slots(word); };
        const Int vs = FLASHENT_IDX_VSLOT, ls = FLASHENT_IDX_LSLOT, ws = FLASHENT_IDX_WSLOT;
        const double vmole = at(vs + FLASHENT_IDX_MOLE), lmole = at(ls + FLASHENT_IDX_MOLE);
        const double wmole = at(ws + FLASHENT_IDX_MOLE), vfrac = at(FLASHENT_IDX_VFRAC);
        const double we = std::max(at(FLASHENT_IDX_WFRAC), 0.0);
        EXPECT_NEAR(vmole + lmole + wmole, flow, 1e-9 * flow) << vmole << " " << lmole << " " << wmole;
        EXPECT_NEAR(wmole, we * flow, 1e-9 * flow);
        for (const double m : {vmole, lmole, wmole}) EXPECT_GE(m, -1e-12 * flow);  // the flash's rounding
        // Free water the flash finds above 0.01 of the stream is the start's, however near the whole.
        if (*flashed(FLASHENT_IDX_WFRAC) > 0.01)
          EXPECT_EQ(wmole, *flashed(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MOLE));
        if (!closes) continue;
        const double rw = at(FLASHENT_IDX_WVP) / p, zw = z[1];
        const double vfmax = zw >= rw ? (1.0 - zw) / (1.0 - rw) : 1.0;
        const double ve = vfrac < 0.0 ? 0.0 : vfrac > vfmax ? (vfmax == 1.0 ? 1.0 : at(FLASHENT_IDX_MVAPF)) : vfrac;
        const double le = 1.0 - we - ve;
        EXPECT_NEAR(vmole, ve * flow, 1e-9 * flow);
        // A split the flash gives past the vapour's share as the rows read it (VFMAX: 1 where the
        // vapour holds all the water, whatever MVAPF reads) stays there, its liquid absent.
        if (*flashed(FLASHENT_IDX_VFRACX) > vfmax) {
          EXPECT_EQ(vfrac, *flashed(FLASHENT_IDX_VFRACX));
          EXPECT_NEAR(lmole, 0.0, 1e-12 * flow);
        }
        const double* y = slots(vs + FLASHENT_IDX_COMP, 2);
        const double* x = slots(ls + FLASHENT_IDX_COMP, 2);
        // Every component starts at 1e-4 at least in each phase, off its rows' switches at 0: a trace
        // below that is off its balance by that much. Free water the start raises off its switch at
        // 0 (none free, the vapour holding all the water) puts the water's balance off by as much.
        if (at(FLASHENT_IDX_WFRAC) == *flashed(FLASHENT_IDX_WFRAC)) {
          EXPECT_NEAR(z[0] - ve * y[0] - le * x[0], 0.0, 1.01e-4);
          EXPECT_NEAR(z[1] - we - ve * y[1] - le * x[1], 0.0, 1.01e-4);
        }
        const double phases =
            we * at(ws + FLASHENT_IDX_ENTH) + ve * at(vs + FLASHENT_IDX_ENTH) + le * at(ls + FLASHENT_IDX_ENTH);
        EXPECT_NEAR(h, phases, 1e-9 * std::abs(h));
        const bool vapour_absent = vfrac < 0.0, liquid_absent = vfrac > vfmax;
        const double vsum = at(vs + FLASHENT_IDX_SUM), lsum = at(ls + FLASHENT_IDX_SUM);
        EXPECT_NEAR(vsum - y[0] - y[1] + (vapour_absent ? vfrac : 0.0), 0.0, 2.01e-4) << "vapour's sum";
        EXPECT_NEAR(lsum - x[0] - x[1] + (liquid_absent ? ve - vfrac : 0.0), 0.0, 2.01e-4) << "liquid's sum";
        EXPECT_NEAR(lsum - vsum, 0.0, 1e-9);
      }
}

}  // namespace
