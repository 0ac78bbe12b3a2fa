// The derivatives the twins give at the kinks of the rows: clipped values, ties of a minimum or
// a maximum, exact tests that choose a row's form, and inputs that only steer branches.
#include "flashent/twin_check.h"

namespace qrorb::test {
namespace {

using F = fe::Formulation;
constexpr int KinksVS = FLASHENT_IDX_VSLOT, LS = FLASHENT_IDX_LSLOT, WS = FLASHENT_IDX_WSLOT;

// d(row)/d(variable at `pos`) from the twin with one direction.
double derivative(CaseRun& run, qr_int row, qr_int kinks_pos) {
  Seeds s;
  s.x.push_back({1, kinks_pos});
  return twin_derivative(run_twin(run, 1, s), row, 1);
}
qr_int kinks_pos(int word, qr_int i = 1) { return FLASHENT_IDX[word] + i - 1; }

using Kinks = CaseFixture;

TEST_F(Kinks, ThreePhaseClipping) {
  struct Case {
    double vfrac, wfrac;
    qr_int row;  // own row: 1 VMOLE, 25 WMOLE, -3 .. 0 the closing rows counted from the last
    int word;
    double expected;
    const char* what;
  };
  const Case cases[] = {
      {0.5, 0.0, 25, FLASHENT_IDX_WFRAC, -2.0, "WF at WFRAC = 0 takes its derivative"},
      {0.0, 1.0, 25, FLASHENT_IDX_WFRAC, -2.0, "WF at WFRAC = 1 takes its derivative"},
      {0.0, 0.3, 1, FLASHENT_IDX_VFRAC, -2.0, "VF at VFRAC = 0 takes its derivative"},
      {0.0, 0.3, -3, FLASHENT_IDX_VFRAC, 0.0, "dV at VFRAC = 0 has none"},
      {-0.1, 0.3, -3, FLASHENT_IDX_VFRAC, -1.0, "dV below 0 takes its derivative"},
      {0.1, 0.3, -3, FLASHENT_IDX_VFRAC, 0.0, "dV above 0 has none"},
      {0.0, 0.3, 0, FLASHENT_IDX_VFRAC, -0.5, "max(VFRAC, 0) at 0: half"},
      {0.25, 0.75, 1, FLASHENT_IDX_VFRAC, -2.0, "VF on the boundary of the excess"},
      {0.25, 0.75, -3, FLASHENT_IDX_VFRAC, 0.0, "eVW on its boundary has none"},
      {1.25, -0.25, -1, FLASHENT_IDX_VFRAC, -0.5, "min(eVW, dW) on a tie: the mean"},
      {1.25, -0.25, -1, FLASHENT_IDX_WFRAC, 0.5, "min(eVW, dW) on a tie: the mean"},
      {1.25, -0.25, -1, FLASHENT_IDX_VFRACX, 1.0, "VFRACX"},
      {0.5, 0.2, -1, FLASHENT_IDX_VFRAC, -1.0, "min(0, 0) adds nothing"},
      {0.5, 0.2, -1, FLASHENT_IDX_WFRAC, 0.0, "min(0, 0) adds nothing"},
  };
  for (const Case& c : cases) {
    CaseSpec s;
    s.phase = 3;
    CaseRun run(s);
    run.place();
    run.x = run.generic_x();
    run.at(FLASHENT_IDX_VFRAC) = c.vfrac;
    run.at(FLASHENT_IDX_WFRAC) = c.wfrac;
    const qr_int rows = run.residual();
    const qr_int row = kFirstRow + (c.row > 0 ? c.row : rows + c.row);
    EXPECT_DOUBLE_EQ(derivative(run, row, kinks_pos(c.word)), c.expected) << c.what;
  }
  // aL on the boundary: minus the derivatives of WF and VF, in the host enthalpy row.
  CaseSpec s;
  s.phase = 3;
  CaseRun run(s);
  run.place();
  run.x = run.generic_x();
  run.at(FLASHENT_IDX_VFRAC) = 0.25;
  run.at(FLASHENT_IDX_WFRAC) = 0.75;
  EXPECT_DOUBLE_EQ(derivative(run, 1, kinks_pos(FLASHENT_IDX_VFRAC)),
                   -run.at(KinksVS + FLASHENT_IDX_ENTH) + run.at(LS + FLASHENT_IDX_ENTH));
  EXPECT_DOUBLE_EQ(derivative(run, 1, kinks_pos(FLASHENT_IDX_WFRAC)),
                   -run.at(WS + FLASHENT_IDX_ENTH) + run.at(LS + FLASHENT_IDX_ENTH));
}

TEST_F(Kinks, LiquidBesideFreeWaterClipping) {
  // The closing row takes LFRAC's deficit max(-LFRAC, 0): below 0 its derivative, at exactly 0 (the
  // clipped fraction's side) none.
  const std::pair<double, double> cases[] = {{-0.1, -1.0}, {0.0, 0.0}, {0.4, 0.0}};
  for (auto [lfrac, expected] : cases) {
    CaseSpec s;
    s.phase = -1, s.nfw = 2;
    CaseRun run(s);
    run.place();
    run.x = run.generic_x();
    run.at(FLASHENT_IDX_LFRAC) = lfrac;
    const qr_int rows = run.residual();
    EXPECT_DOUBLE_EQ(derivative(run, kFirstRow + rows, kinks_pos(FLASHENT_IDX_LFRAC)), expected) << "LFRAC " << lfrac;
  }
}

TEST_F(Kinks, FluidFraction) {
  // d(VMOLE - Q FTOT VF)/d(solid fraction) = -dQ FTOT VF with dQ = -1 below 1, +1 above, 0 at 1.
  const std::pair<double, double> cases[] = {{0.25, 1.0}, {1.5, -1.0}, {1.0, 0.0}};
  for (F form : {F::clipped})
    for (qr_int phase : {3, 0})
      for (auto [sf, sign] : cases) {
        CaseSpec s;
        s.form = form, s.phase = phase, s.solid = 1;
        CaseRun run(s);
        run.place();
        run.x = run.generic_x();
        run.x[kSolid - 1] = sf;
        run.at(FLASHENT_IDX_VFRAC) = 0.5;
        run.at(FLASHENT_IDX_WFRAC) = 0.2;
        run.residual();
        EXPECT_DOUBLE_EQ(derivative(run, kFirstRow + 1, kSolid), sign * 2.0 * 0.5)
            << "code " << phase << " sf " << sf;
      }
}

TEST_F(Kinks, TwoPhaseExactTests) {
  // Plain clipping, free water, WFRAC exactly 0: the rows with WF carry its derivative, and the
  // partial-pressure row, whose water estimate is then 0, carries -WA.
  CaseSpec s;
  s.nfw = 3, s.d = 2;
  CaseRun run(s);
  run.place();
  run.x = run.generic_x();
  run.at(FLASHENT_IDX_WFRAC) = 0.0;
  run.at(FLASHENT_IDX_VFRAC) = 0.0;
  run.x[kZ + 1] = 0.1;  // a small water feed: the bound is 1
  const qr_int rows = run.residual();
  const qr_int wmole = kFirstRow + 2 * (2 * 3 + 6) + 1 + 1;  // after VFRAC's closing row
  EXPECT_DOUBLE_EQ(derivative(run, wmole, kinks_pos(FLASHENT_IDX_WFRAC)), -2.0);
  qr_int psia = 0, internal = 0, err = 0;
  char name[16];
  KAV_EUCINDEX("PSIA", &psia, &err, 4);
  KAV_EUCDEF("PSIA", name, &internal, &err, 4, 16);
  double wa = 0.0;
  KAV_EUCX(&internal, &psia, &run.at(FLASHENT_IDX_WVP), &wa, &err);
  EXPECT_DOUBLE_EQ(derivative(run, kFirstRow + rows - 2, kinks_pos(FLASHENT_IDX_WFRAC)), -wa);
  // VFRAC exactly 0: the light balance R z + y has no VFRAC derivative; VMOLE - Q FTOT VF has.
  EXPECT_EQ(derivative(run, kFirstRow + 18, kinks_pos(FLASHENT_IDX_VFRAC)), 0.0);
  EXPECT_DOUBLE_EQ(derivative(run, kFirstRow + 1, kinks_pos(FLASHENT_IDX_VFRAC)), -2.0);
}

TEST_F(Kinks, SteeringInputsCarryNoDerivative) {
  // PV reaches only the rows phiV - PV, PL only phiL - PL, KW only WA - KW PA.
  for (bool look : {false, true}) {
    CaseSpec s;
    s.nfw = 2, s.lookahead = look, s.fw_opt = 1;
    CaseRun run(s);
    run.place();
    run.x = run.generic_x();
    run.at(FLASHENT_IDX_VFRAC) = 0.4;
    run.at(FLASHENT_IDX_WFRAC) = 0.3;
    const qr_int rows = run.residual();
    const Seeds seeds = every_property(run);
    const TwinData t = run_twin(run, static_cast<qr_int>(seeds.props.size()), seeds);
    for (const auto& p : seeds.props) {
      if (p.kind < 2 || p.slot == fe::kW) continue;
      for (qr_int r = kFirstRow + 1; r <= kFirstRow + rows; ++r) {
        const double d = twin_derivative(t, r, p.dir);
        qr_int own = 0;
        if (p.kind == 2 && p.slot == fe::kV) own = kFirstRow + 9 + p.i;   // VFUGC rows
        if (p.kind == 2 && p.slot == fe::kL) own = kFirstRow + 21 + p.i;  // LFUGC rows
        if (p.kind == 3) own = kFirstRow + rows - 1;
        if (r == own)
          EXPECT_NE(d, 0.0) << "row " << r;
        else
          EXPECT_EQ(d, 0.0) << "row " << r << " kind " << p.kind << " slot " << p.slot << " i " << p.i;
      }
    }
  }
}

TEST_F(Kinks, ComplementarityTies) {
  for (double t : {0.0, 0.1})
    for (qr_int phase : {3, 0}) {
      CaseSpec s;
      s.form = F::complementarity, s.phase = phase, s.nfw = phase == 0 ? 2 : 0, s.t = t;
      CaseRun run(s);
      run.place();
      run.x = run.generic_x();
      run.at(FLASHENT_IDX_SLACKL) = 0.2;
      run.at(FLASHENT_IDX_SLACKW) = 0.2;
      run.at(FLASHENT_IDX_SLACKV) = 0.3;
      run.at(FLASHENT_IDX_VFRAC) = 0.3;
      const qr_int rows = run.residual();
      const qr_int min_row = kFirstRow + rows - (phase == 3 ? 4 : 3);
      SCOPED_TRACE(s.name());
      EXPECT_DOUBLE_EQ(derivative(run, min_row, kinks_pos(FLASHENT_IDX_SLACKL)), -0.5);
      EXPECT_DOUBLE_EQ(derivative(run, min_row, kinks_pos(FLASHENT_IDX_SLACKW)), -0.5);
      // SLACKV = VFRAC with s = 0: dSLACKV - (dSLACKV - dVFRAC)/2.
      const qr_int max_row = min_row + 1;
      EXPECT_DOUBLE_EQ(derivative(run, max_row, kinks_pos(FLASHENT_IDX_SLACKV)), 0.5);
      EXPECT_DOUBLE_EQ(derivative(run, max_row, kinks_pos(FLASHENT_IDX_VFRAC)), 0.5);
    }
  // Two-phase and liquid with free water: a slack equal to its fraction, s = 0.
  for (qr_int phase : {0, -1}) {
    CaseSpec s;
    s.form = F::complementarity, s.phase = phase, s.nfw = phase == -1 ? 2 : 0;
    CaseRun run(s);
    run.place();
    run.x = run.generic_x();
    const int slack = phase == 0 ? FLASHENT_IDX_SLACKV : FLASHENT_IDX_SLACKL;
    run.at(slack) = 0.4;
    run.at(FLASHENT_IDX_VFRAC) = 0.4;
    const qr_int rows = run.residual();
    EXPECT_DOUBLE_EQ(derivative(run, kFirstRow + rows - 1, kinks_pos(slack)), 0.5);
    EXPECT_DOUBLE_EQ(derivative(run, kFirstRow + rows - 1, kinks_pos(FLASHENT_IDX_VFRAC)), 0.5);
  }
}

}  // namespace
}  // namespace qrorb::test
