// Input outside the cases' limits, made harmless alike on every side, and the faults of the
// documented behaviour that the cases mend: the flash efficiency of option 2, a negative
// free-water index, the lookahead's water ratio and the vapour bound.
#include "flashent/twin_check.h"

namespace qrorb::test {
namespace {

using F = fe::Formulation;
constexpr int VS = FLASHENT_IDX_VSLOT;

using InputLimits = CaseFixture;

TEST_F(InputLimits, EfficiencyOptionTwoActsAsNone) {
  CaseSpec none, two;
  two.feff = 2;
  CaseRun a(none), b(two);
  EXPECT_EQ(a.count().vars, b.count().vars);
  a.place();
  b.place();
  EXPECT_EQ(a.last, b.last);
  EXPECT_EQ(FLASHENT_IDX[FLASHENT_IDX_FEFF], FLASHENT_IDX[FLASHENT_IDX_VFRAC]);
  a.x = a.generic_x();
  b.x = a.x;
  a.residual();
  b.residual();
  EXPECT_EQ(a.f, b.f);
}

TEST_F(InputLimits, FreeWaterIndexOutsideTheComponentsIsNone) {
  for (qr_int nfw : {-1, -3, 4, 99}) {
    CaseSpec s, plain;
    s.nfw = nfw;
    CaseRun run(s), ref(plain);
    EXPECT_EQ(run.count().vars, ref.count().vars) << nfw;
    EXPECT_EQ(run.count().nnz, ref.count().nnz) << nfw;
    run.place();
    for (int w : {6, 44, 51, 55, 56}) EXPECT_EQ(FLASHENT_IDX[w], run.last) << nfw;
    run.x = run.generic_x();
    ref.place();
    ref.x = run.x;
    run.residual();
    ref.residual();
    EXPECT_EQ(run.f, ref.f) << nfw;
  }
}

TEST_F(InputLimits, NoComponentsNoCase) {
  for (F form : {F::clipped, F::complementarity})
    for (qr_int phase : {0, 3, -1, -2}) {
      CaseSpec s;
      s.form = form, s.phase = phase, s.nc = 0, s.nfw = phase == -1 ? 1 : 0;
      CaseRun run(s);
      const fe::Totals t = run.count();
      EXPECT_EQ(t.vars + t.eqs + t.nnz, 0);
      std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), kIdxSentinel);
      EXPECT_EQ(run.place(100), 100);
      for (qr_int w : FLASHENT_IDX) EXPECT_EQ(w, kIdxSentinel);
      run.last = 100;
      run.x = run.generic_x();
      EXPECT_EQ(run.residual(), 0);
    }
}

TEST_F(InputLimits, LookaheadSwitchIsBitZero) {
  CaseSpec s;
  CaseRun plain(s), odd(s);
  plain.place();
  plain.x = plain.generic_x();
  plain.x[kZ - 1] = 0.0;  // no light component: the lookahead could clip
  plain.at(FLASHENT_IDX_VFRAC) = -0.2;
  plain.residual();
  const std::vector<double> expected = plain.f;
  s.lookahead = true;
  CaseRun look(s);
  look.place();
  look.x = plain.x;
  look.residual();
  EXPECT_NE(look.f, expected);  // the lookahead leaves -0.2 unclipped here
  odd.place();
  odd.x = plain.x;
  fe::ResArgs a = odd.res_args();
  a.lookahead = 2;
  odd.f.assign(expected.size(), kSentinelValue);
  odd.row = kFirstRow;
  fe::residual_case(F::clipped, 0, a, odd.x.data(), odd.f.data(), odd.props());
  EXPECT_EQ(odd.f, expected);
}

// The partial-pressure row's form shows the lookahead's second water estimate A.
double partial_pressure_row(CaseRun& run) {
  const qr_int rows = run.residual();
  return run.own(rows - 2);
}

TEST_F(InputLimits, WaterRatioIsFormedWheneverThereIsFreeWater) {
  // First a call with water inside the range and r < 1, then one with water after the range and
  // r >= 1: the second must use its own r (estimate -1, so G = (1 + WFRAC) WA).
  auto run_with = [&](qr_int e, double pv_water) {
    CaseSpec s;
    s.nfw = 3, s.e = e, s.lookahead = true;
    CaseRun run(s);
    run.place();
    run.x = run.generic_x();
    run.at(FLASHENT_IDX_VFRAC) = 0.3;
    run.at(FLASHENT_IDX_WFRAC) = 0.25;
    run.at(VS + FLASHENT_IDX_COMP, 3) = 0.0;  // the row then reads -G
    run.phi[fe::kV][2] = pv_water;
    run.kw = 0.35;
    return -partial_pressure_row(run);
  };
  const double g_inside = run_with(3, 0.1);
  const double g_after = run_with(2, 5.0);
  EXPECT_GT(g_inside, 0.0);
  EXPECT_NEAR(g_after / g_inside, 1.25, 1e-12);
}

TEST_F(InputLimits, ZeroWaterCoefficientsInTheLookahead) {
  struct Case {
    double pv, pl;
    bool estimate_negative;
  };
  // A zero PL makes r at least 1 (estimate -1); a zero PV leaves the water's own Rachford-Rice
  // term out. Both give finite rows.
  const Case cases[] = {{0.0, 0.6, false}, {0.8, 0.0, true}, {0.0, 0.0, true}};
  double g_positive = 0.0;
  for (const Case& c : cases) {
    CaseSpec s;
    s.nfw = 3, s.lookahead = true;
    CaseRun run(s);
    run.place();
    run.x = run.generic_x();
    run.at(FLASHENT_IDX_VFRAC) = 0.3;
    run.at(FLASHENT_IDX_WFRAC) = 0.25;
    run.at(VS + FLASHENT_IDX_COMP, 3) = 0.0;
    run.x[kZ + 1] = 0.6;
    run.phi[fe::kV][2] = c.pv;
    run.phi[fe::kL][2] = c.pl;
    const double g = -partial_pressure_row(run);
    for (double v : run.f) EXPECT_TRUE(std::isfinite(v));
    if (!c.estimate_negative) g_positive = g;
    if (c.estimate_negative) {
      EXPECT_NEAR(g / g_positive, 1.25, 1e-12) << c.pv << " " << c.pl;
    }
  }
}

TEST_F(InputLimits, VapourBoundIsOneWhenTheWaterRatioReachesOne) {
  // |KW| of 1.5 against a water feed of 0.8: (1 - zw)/(1 - s) would be negative; the bound is 1.
  CaseSpec s;
  s.nfw = 3;
  CaseRun run(s);
  run.place();
  run.x = run.generic_x();
  run.x[kZ + 1] = 0.8;
  run.kw = -1.5;
  run.at(FLASHENT_IDX_VFRAC) = 0.5;
  run.at(FLASHENT_IDX_MVAPF) = 0.123;
  run.at(VS + FLASHENT_IDX_MOLE) = 0.0;
  run.residual();
  EXPECT_NEAR(run.own(1), -2.0 * 0.5, 1e-14);
}

TEST_F(InputLimits, EmptyRangeKeptWhereTheCaseAllowsIt) {
  // d = e + 1: the three-phase cases and the complementarity case with free water keep it;
  // the counts still equal the rows.
  for (auto [form, phase, nfw] :
       {std::tuple<F, qr_int, qr_int>{F::clipped, 3, 0}, {F::complementarity, 3, 0}, {F::complementarity, 0, 2}})
    for (auto [d, e] : {std::pair<qr_int, qr_int>{1, 0}, {2, 1}, {4, 3}}) {
      CaseSpec s;
      s.form = form, s.phase = phase, s.nfw = nfw, s.d = d, s.e = e;
      CaseRun run(s);
      run.place();
      run.x = run.generic_x();
      EXPECT_EQ(run.residual(), run.count().eqs) << s.name();
    }
}

}  // namespace
}  // namespace qrorb::test
