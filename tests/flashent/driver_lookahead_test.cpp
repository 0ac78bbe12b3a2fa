// The clipped two-phase case's lookahead is the host's second flash switch, handed through the
// residual driver and its twin: switched off, a vapour fraction below 0 is clipped to 0 and
// re-enters the vapour-sum row; switched on, one Rachford-Rice step from it decides, and where
// the step points into the two-phase region the fraction stays as it is.
#include <gtest/gtest.h>

#include "flashent/block_fixture.h"

namespace qrorb::test {
namespace {

struct LookaheadCase {
  const char* label;
  double z[3];        // feed fractions of benzene, toluene and propane
  qr_logical flash2;  // the host's second flash switch
  double vf;          // the vapour fraction the rows use at X(VFRAC) = -0.01
};

TEST_F(BlockFixture, ClippedLookaheadIsTheSecondFlashSwitch) {
  const double u = -0.01, ftot = 10.0;
  const LookaheadCase cases[] = {
      {"two phases, switch off", {0.4, 0.3, 0.3}, 0, 0.0},
      {"two phases, switch on", {0.4, 0.3, 0.3}, -1, u},
      {"two phases, switch on in bit 0 only", {0.4, 0.3, 0.3}, 1, u},
      {"two phases, switch off in bit 0", {0.4, 0.3, 0.3}, 2, 0.0},
      // All liquid at 150 F and 60 psia: the step points below 0 and the lookahead clips too.
      {"subcooled liquid, switch on", {0.5, 0.5, 0.0}, -1, 0.0},
  };
  for (const LookaheadCase& k : cases) {
    SCOPED_TRACE(k.label);
    BlockSpec spec;
    spec.clipped = 1;
    BlockRun run(spec);
    run.ids[2] = 5;  // benzene, toluene, propane
    run.flash2 = k.flash2;
    run.opt.set(THERMO_OPT_LEVEL, 4);  // fugacity coefficients: the step's K-values
    run.generic_state();
    const qr_int* w = FLASHENT_IDX;
    auto at = [&](qr_int p) -> double& { return run.x[static_cast<std::size_t>(p - 1)]; };
    at(run.feed[0]) = ftot, at(run.feed[1]) = 150.0, at(run.feed[2]) = 60.0;
    const double y[3] = {0.08, 0.03, 0.89}, x[3] = {0.49, 0.37, 0.14};
    for (int i = 0; i < 3; ++i) {
      at(run.feed[5] + i) = k.z[i];
      at(w[FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP] + i) = y[i];
      at(w[FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP] + i) = x[i];
    }
    at(w[FLASHENT_IDX_VFRAC]) = u;
    const fe::Totals t = run.sizes();
    const qr_int rows = run.residuals(t.eqs);
    ASSERT_EQ(rows, t.eqs);
    // The first vapour row (no flows) and the vapour-sum row, after the host's two rows and the
    // vapour's molar flow, temperature, pressure, enthalpy, molar volume and three equilibrium rows.
    const double vmole = at(w[FLASHENT_IDX_VSLOT + FLASHENT_IDX_MOLE]),
                 vsum = at(w[FLASHENT_IDX_VSLOT + FLASHENT_IDX_SUM]);
    const double below = k.vf == 0.0 ? u : 0.0;  // the part below 0 that the vapour sum takes back
    EXPECT_DOUBLE_EQ(run.res[2], vmole - ftot * k.vf);
    EXPECT_DOUBLE_EQ(run.res[10], vsum + below - (y[0] + y[1] + y[2]));
    // The twin is handed the same switch and writes the same values.
    const std::vector<double> base = run.res;
    run.twin(1, 1, std::vector<double>(run.x.size(), 0.0), t.eqs);
    for (qr_int r = 1; r <= t.eqs; ++r)
      EXPECT_EQ(run.res[static_cast<std::size_t>(r - 1)], base[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
}

}  // namespace
}  // namespace qrorb::test
