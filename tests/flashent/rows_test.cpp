// Documented values of the phase cases' rows: the clipping scenarios of the three-phase case,
// the closing rows of the liquid-with-free-water and two-phase cases, and the complementarity
// rows of the four complementarity cases.
#include "flashent/twin_check.h"

namespace qrorb::test {
namespace {

using F = fe::Formulation;
constexpr int RowsVS = FLASHENT_IDX_VSLOT, RowsLS = FLASHENT_IDX_LSLOT, RowsWS = FLASHENT_IDX_WSLOT;

using Rows = CaseFixture;

// Zeroes every case variable, so that each row shows the term under test.
void zero_case(CaseRun& run) {
  run.place();
  run.x = run.generic_x();
  for (qr_int p = run.n0 + 1; p <= run.last; ++p) run.x[static_cast<std::size_t>(p - 1)] = 0.0;
}

TEST_F(Rows, ThreePhaseClipping) {
  struct Case {
    double vfrac, wfrac;
    double wf, vf, al, dv, evw, dw, c32w;
  };
  const Case cases[] = {
      {0.5, 0.2, 0.2, 0.5, 0.3, 0, 0, 0, 1},  {0.9, 0.3, 0.3, 0.7, 0, 0, 0.2, 0, 0.8},
      {-0.1, 0.4, 0.4, 0, 0.6, 0.1, 0, 0, 1}, {0.5, -0.05, 0, 0.5, 0.5, 0, 0, 0.05, 0.95},
      {0.2, 1.3, 1, 0, 0, 0, 0.2, 0, 0.8},    {1.2, -0.1, 0, 1, 0, 0, 0.2, 0.1, 0.72},
  };
  for (qr_int k : {3, -3})
    for (const Case& c : cases) {
      CaseSpec s;
      s.phase = 3, s.k = k;
      CaseRun run(s);
      SCOPED_TRACE(testing::Message() << "VFRAC " << c.vfrac << " WFRAC " << c.wfrac << " k " << k);
      zero_case(run);
      run.at(FLASHENT_IDX_VFRAC) = c.vfrac;
      run.at(FLASHENT_IDX_WFRAC) = c.wfrac;
      run.x[kEnth - 1] = 0.0;
      run.at(RowsLS + FLASHENT_IDX_ENTH) = 1.0;
      // Component 3: unit mole fractions and coefficients on the sides its relaxed rows compare.
      for (int slot : {RowsVS, RowsLS, RowsWS}) {
        run.at(slot + FLASHENT_IDX_COMP, 3) = 1.0;
        run.at(slot + FLASHENT_IDX_FUGC, 3) = 1.0;
      }
      const qr_int rows = run.residual();
      const qr_int block = 2 * 3 + 6;  // rows per phase block without flows
      const double tol = 1e-14;
      EXPECT_NEAR(run.r(1), -c.al, tol);                      // host enthalpy row: -aL LENTH
      EXPECT_NEAR(run.own(1), -2.0 * c.vf, tol);              // VMOLE - Q FTOT VF
      EXPECT_NEAR(run.own(2 * block + 1), -2.0 * c.wf, tol);  // WMOLE - Q FTOT WF
      // Component 3's vapour-liquid row (1 - eVW on the relaxed side) and liquid-water row.
      EXPECT_NEAR(run.own(5 + 3), k > 0 ? (1.0 - c.evw) - 1.0 : 1.0 - (1.0 - c.evw), tol);
      EXPECT_NEAR(run.own(2 * block + 5 + 3), k > 0 ? 1.0 - c.c32w : c.c32w - 1.0, tol);
      EXPECT_NEAR(run.own(rows - 3), c.dv - c.evw, tol);
      EXPECT_NEAR(run.own(rows - 2), c.dv - c.dw, tol);
      EXPECT_NEAR(run.own(rows - 1), -c.vf + c.dv - std::min(c.evw, c.dw), tol);
      EXPECT_NEAR(run.own(rows), 1.0 - std::max(c.vfrac, 0.0) - c.wf, tol);
    }
}

TEST_F(Rows, SolidFractionScalesFeedAndCompositions) {
  struct Case {
    qr_int solid;
    double sf, q;
  };
  const Case cases[] = {{1, 0.25, 0.75}, {1, 1.0, 1.0}, {1, 1.5, 0.5}, {0, 0.25, 1.0}};
  for (const Case& c : cases) {
    CaseSpec s;
    s.phase = 3, s.solid = c.solid;
    CaseRun run(s);
    zero_case(run);
    run.x[kSolid - 1] = c.sf;
    run.at(FLASHENT_IDX_VFRAC) = 0.5;
    run.at(FLASHENT_IDX_WFRAC) = 0.2;
    run.residual();
    EXPECT_NEAR(run.own(1), -c.q * 2.0 * 0.5, 1e-14) << c.sf;
    const qr_int block = 12;
    for (qr_int i = 1; i <= 3; ++i)  // liquid balances: R z_i with the cases' variables at 0
      EXPECT_NEAR(run.own(block + 5 + i), run.x[static_cast<std::size_t>(kZ + i - 2)] / c.q, 1e-14);
  }
}

TEST_F(Rows, LiquidWithFreeWaterClosingRow) {
  struct Case {
    double lfrac, w, closing;
  };
  const Case cases[] = {{1.25, 1.0, -0.25}, {-0.1, 0.0, 0.1}, {0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.4, 0.4, 0.0}};
  for (const Case& c : cases) {
    CaseSpec s;
    s.phase = -1, s.nfw = 3;
    CaseRun run(s);
    zero_case(run);
    run.at(FLASHENT_IDX_LFRAC) = c.lfrac;
    run.at(RowsLS + FLASHENT_IDX_MOLE) = 1.0;
    const qr_int rows = run.residual();
    EXPECT_EQ(rows, 19);
    EXPECT_NEAR(run.own(1), 1.0 - c.w * 2.0, 1e-14) << c.lfrac;  // LMOLE - w FTOT
    EXPECT_NEAR(run.own(rows), c.closing, 1e-14) << c.lfrac;
  }
}

// Two-phase clipped rows, NC = 3, no flows: row numbers of the case's own rows.
constexpr qr_int kVmole = 1, kVsum = 9, kLcomp = 18, kLsum = 21, kClose = 25;

TEST_F(Rows, TwoPhaseClippingRows) {
  struct Case {
    double u;
    qr_int d, e;
    double vsum_row, lsum_row, vf;
  };
  // With every case variable 0: the VSUM row reads u when the vapour fraction is below 0, the
  // LSUM row -(u - 1) when it is above 1; VF shows in VMOLE - Q FTOT VF.
  const Case cases[] = {{-0.3, 1, 3, -0.3, 0.0, 0.0},
                        {1.2, 1, 3, 0.0, -0.2, 1.0},
                        {0.6, 1, 3, 0.0, 0.0, 0.6},
                        {1.0, 1, 2, 0.0, 0.0, 1.0},
                        {0.0, 2, 2, 0.0, 0.0, 0.0}};
  for (bool look : {false, true})
    for (const Case& c : cases) {
      CaseSpec s;
      s.d = c.d, s.e = c.e, s.lookahead = look;
      CaseRun run(s);
      SCOPED_TRACE(testing::Message() << "u " << c.u << (look ? " lookahead" : ""));
      zero_case(run);
      // Light and heavy components absent from the feed let the lookahead clip as plain clipping.
      if (c.d > 1) run.x[kZ - 1] = 0.0;
      if (c.e < 3) run.x[kZ + 1] = 0.0;
      run.at(FLASHENT_IDX_VFRAC) = c.u;
      run.at(RowsVS + FLASHENT_IDX_COMP, 1) = 0.125;
      run.at(RowsLS + FLASHENT_IDX_COMP, 3) = 0.25;
      EXPECT_EQ(run.residual(), 25);
      const double z1 = run.x[kZ - 1], z3 = run.x[kZ + 1];
      if (look && c.u > 0.0 && c.u < 1.0) {
        EXPECT_NEAR(run.own(kVmole), -2.0 * c.vf, 1e-14);
      }
      if (!look) {
        EXPECT_NEAR(run.own(kVmole), -2.0 * c.vf, 1e-14);
        EXPECT_NEAR(run.own(kVsum), c.vsum_row - (c.e >= 1 ? 0.125 : 0.0), 1e-14);
        EXPECT_NEAR(run.own(kLsum), c.lsum_row - (c.d <= 3 ? 0.25 : 0.0), 1e-14);
      }
      // A vapour fraction of exactly 0 turns a light balance into R z + y; a liquid factor of
      // exactly 0 turns a heavy balance into R z - x.
      if (c.d > 1) {
        EXPECT_NEAR(run.own(kLcomp), z1 + 0.125, 1e-14);
      }
      if (c.u == 1.0 && c.e < 3) {
        EXPECT_NEAR(run.own(kLcomp + 2), z3 - 0.25, 1e-14);
      }
      EXPECT_NEAR(run.own(kClose), 0.0, 1e-14);
    }
}

// A solid naming an ordinary component (toluene, 0.45 of the feed) holds all of it, its fraction
// being the solid's share: the fluid the phases split leaves it out, so the liquid balances read
// the fluid's fractions, which sum to 1 (not 1 / 0.55), and toluene's own rows hold its vapour and
// liquid fractions at 0.
TEST_F(Rows, SolidTakesTheOrdinaryComponentItNames) {
  struct Case {
    qr_int phase, first_balance;  // the case's own row of the first liquid balance
  };
  const Case cases[] = {{0, kLcomp}, {-2, kLcomp}, {3, 12 + 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    CaseSpec s;
    s.phase = c.phase, s.solid = 1, s.solid_ids = {2};
    CaseRun run(s);
    zero_case(run);
    const double z[3] = {0.3, 0.45, 0.25};
    for (qr_int i = 0; i < 3; ++i) run.x[static_cast<std::size_t>(kZ - 1 + i)] = z[i];
    run.x[kSolid - 1] = z[1];
    run.at(FLASHENT_IDX_VFRAC) = 0.5;
    if (c.phase == 3) run.at(FLASHENT_IDX_WFRAC) = 0.2;
    run.at(RowsVS + FLASHENT_IDX_COMP, 2) = 0.125;
    run.at(RowsLS + FLASHENT_IDX_COMP, 2) = 0.25;
    run.residual();
    EXPECT_NEAR(run.own(c.first_balance), z[0] / 0.55, 1e-14);
    EXPECT_NEAR(run.own(c.first_balance + 1), 0.25, 1e-14);  // toluene's liquid fraction alone
    EXPECT_NEAR(run.own(c.first_balance + 2), z[2] / 0.55, 1e-14);
    EXPECT_NEAR(run.own(6 + 1), 0.125, 1e-14);  // toluene's vapour fraction alone
  }
}

// The two-phase case always carries its phases' molar-volume variables and rows; the host's
// molar-volume flag and row decide the host row alone. Without them the count keeps every
// variable and row, the residual writes VMVOL - vV and LMVOL - vL, and the host row is left.
TEST_F(Rows, TwoPhaseMolarVolumeRowsWithoutTheHostRow) {
  CaseSpec with;
  CaseSpec without = with;
  without.v_flag = 0, without.v_row = 0;
  CaseRun a(with), b(without);
  const fe::Totals ta = a.count(), tb = b.count();
  EXPECT_EQ(tb.vars, ta.vars);
  EXPECT_EQ(tb.eqs, ta.eqs);
  EXPECT_EQ(ta.nnz - tb.nnz, 4) << "the host row's nonzeros only";
  zero_case(b);
  EXPECT_EQ(b.residual(), kClose);
  EXPECT_EQ(b.r(2), kSentinelValue) << "no host molar-volume row";
  EXPECT_EQ(b.own(kVmole + 4), -b.v[0]) << "VMVOL - vV";
  EXPECT_EQ(b.own(kLcomp - 1), -b.v[1]) << "LMVOL - vL";
}

TEST_F(Rows, TwoPhaseBoundWithFreeWater) {
  // The bound is exactly 1 when the water feed is below s = |KW|; above it the bound is
  // (1 - z_w)/(1 - s) and a larger vapour fraction is held at MVAPF.
  struct Case {
    double zw, u, vf;
  };
  const Case cases[] = {{0.1, 1.1, 1.0}, {0.6, 0.9, 0.37}, {0.6, 0.5, 0.5}, {0.6, 0.7, 0.37}, {0.6, 0.2, 0.2}};
  for (const Case& c : cases) {
    CaseSpec s;
    s.nfw = 3;
    CaseRun run(s);
    zero_case(run);
    run.kw = 0.35;
    run.x[kZ + 1] = c.zw;
    run.at(FLASHENT_IDX_VFRAC) = c.u;
    run.at(FLASHENT_IDX_MVAPF) = 0.37;
    run.residual();
    EXPECT_NEAR(run.own(1), -2.0 * c.vf, 1e-14) << c.zw << " " << c.u;
  }
}

TEST_F(Rows, FreeWaterPressureRows) {
  // Partial pressure of water: G = WA while the water estimate is positive, (1 + WFRAC) WA when
  // it is not; a water ratio r >= 1 in the lookahead makes the estimate -1.
  for (bool look : {false, true}) {
    CaseSpec s;
    s.nfw = 3, s.lookahead = look;
    CaseRun run(s);
    zero_case(run);
    run.x[kPres - 1] = 10.0;
    run.at(FLASHENT_IDX_VFRAC) = 0.3;
    run.at(FLASHENT_IDX_WFRAC) = 0.2;
    run.at(FLASHENT_IDX_WVP) = 2.0;
    run.at(RowsVS + FLASHENT_IDX_COMP, 3) = 0.5;
    run.kw = 0.35;
    run.phi[fe::kV][2] = 4.0;  // r = |PV s / PL| = 4 * 0.35 / 0.6 > 1
    const qr_int rows = run.residual();
    qr_int psia = 0, internal = 0, err = 0;
    char name[16];
    KAV_EUCINDEX("PSIA", &psia, &err, 4);
    KAV_EUCDEF("PSIA", name, &internal, &err, 4, 16);
    double p_psia = 0.0, w_psia = 0.0, p = 10.0, w = 2.0;
    KAV_EUCX(&internal, &psia, &p, &p_psia, &err);
    KAV_EUCX(&internal, &psia, &w, &w_psia, &err);
    const double g = look ? (1.0 + 0.2) * w_psia : w_psia;
    EXPECT_NEAR(run.own(rows - 2), p_psia * 0.5 - g, 1e-12) << (look ? "lookahead" : "plain");
    EXPECT_NEAR(run.own(rows - 1), w_psia - 0.35 * p_psia, 1e-12);
  }
}

TEST_F(Rows, ComplementarityRows) {
  struct Case {
    qr_int phase, nfw;
    double s, t;
  };
  const Case cases[] = {{0, 0, 0.0, 0.0}, {0, 0, 0.1, 0.0}, {-1, 2, 0.1, 0.0}, {0, 2, 0.0, 0.2},
                        {0, 2, 0.1, 0.2}, {3, 0, 0.0, 0.2}, {3, 0, 0.1, 0.0}};
  for (const Case& c : cases) {
    CaseSpec s;
    s.form = F::complementarity, s.phase = c.phase, s.nfw = c.nfw, s.s = c.s, s.t = c.t;
    CaseRun run(s);
    SCOPED_TRACE(s.name());
    zero_case(run);
    const double frac = 0.5;
    run.at(FLASHENT_IDX_VFRAC) = frac;
    if (c.phase == 0 && c.nfw > 0) run.at(FLASHENT_IDX_WFRAC) = 0.2;
    if (c.phase == 3) run.at(FLASHENT_IDX_LFRAC) = 0.3, run.at(FLASHENT_IDX_WFRAC) = 0.2;
    const qr_int rows = run.residual();
    // One complementarity row per slack at zero slacks: min(0, y) smoothed by s.
    auto smooth = [&](double y) { return (y - std::sqrt(y * y + c.s * c.s)) / 2.0; };
    if (c.phase == 3) {
      EXPECT_NEAR(run.own(rows - 3), smooth(0.5), 1e-14);
      EXPECT_NEAR(run.own(rows - 2), smooth(0.3), 1e-14);
      EXPECT_NEAR(run.own(rows - 1), smooth(0.2), 1e-14);
      EXPECT_NEAR(run.own(rows), 0.0, 1e-14);
      EXPECT_NEAR(run.own(rows - 4), -0.5 + c.t / 2, 1e-14);  // VFRACX - VFRAC - dmin(0, 0, t)
    } else if (c.nfw > 0 && c.phase == 0) {
      EXPECT_NEAR(run.own(rows - 2), smooth(0.5), 1e-14);
      EXPECT_NEAR(run.own(rows - 1), smooth(0.3), 1e-14);
      EXPECT_NEAR(run.own(rows), smooth(0.2), 1e-14);
      EXPECT_NEAR(run.own(rows - 3), -0.5 + c.t / 2, 1e-14);
    } else {
      EXPECT_NEAR(run.own(rows - 1), smooth(0.5), 1e-14);
      EXPECT_NEAR(run.own(rows), smooth(0.5), 1e-14);
      EXPECT_NEAR(run.own(rows - 2), -0.5, 1e-14);  // VFRACX - frac + slacks
    }
  }
}

TEST_F(Rows, ComplementarityExactMinimumWithSlacks) {
  // s = 0: SLACK - max(SLACK - y, 0) is min(SLACK, y).
  const std::pair<double, double> pairs[] = {{0.3, 0.5}, {0.7, 0.5}, {0.0, 0.0}, {0.2, -0.1}};
  for (auto [slack, frac] : pairs) {
    CaseSpec s;
    s.form = F::complementarity;
    CaseRun run(s);
    zero_case(run);
    run.at(FLASHENT_IDX_VFRAC) = frac;
    run.at(FLASHENT_IDX_SLACKV) = slack;
    run.at(FLASHENT_IDX_SLACKL) = slack;
    const qr_int rows = run.residual();
    EXPECT_DOUBLE_EQ(run.own(rows - 1), std::min(slack, frac));
    EXPECT_DOUBLE_EQ(run.own(rows), std::min(slack, 1.0 - frac));
  }
}

}  // namespace
}  // namespace qrorb::test
