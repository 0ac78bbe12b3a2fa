// The two-phase rows of both formulations vanish at states this test solves itself: benzene and
// toluene (0.5/0.5) at 1 atm, by its own Rachford-Rice over the fugacity coefficients of the
// property call; at 368 K two phases, below the bubble and above the dew point one.
#include "flashent/case_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

using F = fe::Formulation;

constexpr double kEquilibriumAtmPsia = 14.695948775513449;

double equilibrium_fahrenheit(double kelvin) { return kelvin * 1.8 - 459.67; }

// A converged state: phase fraction (unclipped meaning per regime), compositions, coefficients.
struct Flash {
  double v = 0.0;
  std::vector<double> x, y, phil, phiv;
};

class Equilibrium : public CaseFixture {
 protected:
  const std::vector<double> z = {0.5, 0.5};
  std::vector<qr_int> ids = {1, 2};

  void coefficients(Flash& s, double t) {
    Options opt;
    opt.set(THERMO_OPT_LEVEL, 4);  // property level with fugacity coefficients
    const Results r = thermo(opt, 0, ids, s.x, s.y, equilibrium_fahrenheit(t), kEquilibriumAtmPsia);
    ASSERT_EQ(r.ierr, 0);
    s.phil = r.phi1;
    s.phiv = r.phi2;
  }
  // Successive substitution around a Rachford-Rice solve by bisection; regime -1 keeps the
  // liquid at the feed (below the bubble point), +1 the vapour (above the dew point).
  Flash solve(double t, int regime) {
    Flash s;
    s.x = z;
    s.y = z;
    for (int it = 0; it < 200; ++it) {
      coefficients(s, t);
      std::vector<double> k(2);
      for (int i = 0; i < 2; ++i) k[i] = s.phil[i] / s.phiv[i];
      if (regime < 0) {
        for (int i = 0; i < 2; ++i) s.y[i] = k[i] * z[i];
        s.v = s.y[0] + s.y[1] - 1.0;
        continue;
      }
      if (regime > 0) {
        for (int i = 0; i < 2; ++i) s.x[i] = z[i] / k[i];
        s.v = 2.0 - (s.x[0] + s.x[1]);
        continue;
      }
      double lo = 0.0, hi = 1.0;
      for (int b = 0; b < 200; ++b) {
        const double mid = 0.5 * (lo + hi);
        double g = 0.0;
        for (int i = 0; i < 2; ++i) g += z[i] * (k[i] - 1.0) / (1.0 + mid * (k[i] - 1.0));
        (g > 0.0 ? lo : hi) = mid;
      }
      s.v = 0.5 * (lo + hi);
      for (int i = 0; i < 2; ++i) {
        s.x[i] = z[i] / (1.0 + s.v * (k[i] - 1.0));
        s.y[i] = k[i] * s.x[i];
      }
    }
    coefficients(s, t);
    return s;
  }

  // Lays the state into a case's variables; `frac` is VFRAC, slacks as given.
  void lay_out(CaseRun& run, const Flash& s, double frac, double vf, double slack_v, double slack_l) {
    run.place();
    run.x = run.generic_x();
    auto host = [&](qr_int p) -> double& { return run.x[static_cast<std::size_t>(p - 1)]; };
    const double feed = 2.0;
    host(kFeed) = feed;
    host(kZ) = z[0];
    host(kZ + 1) = z[1];
    host(kEnth) = vf * run.h[fe::kV] + (1.0 - vf) * run.h[fe::kL];
    host(kMvol) = vf * run.v[fe::kV] + (1.0 - vf) * run.v[fe::kL];
    const int vs = FLASHENT_IDX_VSLOT, ls = FLASHENT_IDX_LSLOT;
    run.at(FLASHENT_IDX_VFRACX) = vf - slack_v + slack_l;  // the clipped cases share one position
    run.at(FLASHENT_IDX_VFRAC) = frac;
    if (run.c.form == F::complementarity) {
      run.at(FLASHENT_IDX_SLACKV) = slack_v;
      run.at(FLASHENT_IDX_SLACKL) = slack_l;
    }
    run.at(vs + FLASHENT_IDX_MOLE) = vf * feed;
    run.at(ls + FLASHENT_IDX_MOLE) = (1.0 - vf) * feed;
    for (int slot : {vs, ls}) {
      run.at(slot + FLASHENT_IDX_TEMP) = host(kTemp);
      run.at(slot + FLASHENT_IDX_PRES) = host(kPres);
    }
    run.at(vs + FLASHENT_IDX_ENTH) = run.h[fe::kV];
    run.at(ls + FLASHENT_IDX_ENTH) = run.h[fe::kL];
    run.at(vs + FLASHENT_IDX_MVOL) = run.v[fe::kV];
    run.at(ls + FLASHENT_IDX_MVOL) = run.v[fe::kL];
    for (qr_int i = 1; i <= 2; ++i) {
      const std::size_t j = static_cast<std::size_t>(i - 1);
      run.at(vs + FLASHENT_IDX_COMP, i) = s.y[j];
      run.at(ls + FLASHENT_IDX_COMP, i) = s.x[j];
      run.at(vs + FLASHENT_IDX_FUGC, i) = s.phiv[j];
      run.at(ls + FLASHENT_IDX_FUGC, i) = s.phil[j];
      run.phi[fe::kV][j] = s.phiv[j];
      run.phi[fe::kL][j] = s.phil[j];
    }
    run.at(vs + FLASHENT_IDX_SUM) = s.y[0] + s.y[1];
    run.at(ls + FLASHENT_IDX_SUM) = s.x[0] + s.x[1];
    // Clipped above its range: the sums are held equal by the closing row.
    if (run.c.form == F::clipped && frac > 1.0) run.at(ls + FLASHENT_IDX_SUM) = s.y[0] + s.y[1];
    if (run.c.form == F::clipped && frac < 0.0) run.at(vs + FLASHENT_IDX_SUM) = s.x[0] + s.x[1];
  }

  void expect_rows_vanish(CaseRun& run) {
    SCOPED_TRACE(run.c.name());
    const qr_int rows = run.residual();
    EXPECT_EQ(rows, run.count().eqs);
    for (qr_int r = 1; r <= kFirstRow + rows; ++r) EXPECT_NEAR(run.r(r), 0.0, 1e-10) << "row " << r;
  }
};

CaseSpec two_phase(F form) {
  CaseSpec s;
  s.form = form;
  s.nc = 2;
  s.e = 2;
  return s;
}

TEST_F(Equilibrium, TwoPhaseRowsVanishAtTheFlashSolution) {
  const Flash s = solve(368.0, 0);
  EXPECT_NEAR(s.v, 0.397, 0.03);
  for (F form : {F::clipped, F::complementarity})
    for (bool look : {false, true}) {
      CaseSpec spec = two_phase(form);
      spec.lookahead = look;
      CaseRun run(spec);
      SCOPED_TRACE(spec.name());
      lay_out(run, s, s.v, s.v, 0.0, 0.0);
      expect_rows_vanish(run);
    }
}

TEST_F(Equilibrium, VanishedPhaseStatesOfEachFormulation) {
  const Flash liquid = solve(350.0, -1), vapour = solve(390.0, 1);
  EXPECT_LT(liquid.v, 0.0);  // below the bubble point: sum of K z below 1
  EXPECT_GT(vapour.v, 1.0);  // above the dew point: sum of z / K below 1
  for (bool look : {false, true}) {
    CaseSpec spec = two_phase(F::clipped);
    spec.lookahead = look;
    CaseRun below(spec), above(spec);
    lay_out(below, liquid, liquid.v, 0.0, 0.0, 0.0);
    expect_rows_vanish(below);
    lay_out(above, vapour, vapour.v, 1.0, 0.0, 0.0);
    expect_rows_vanish(above);
  }
  // Complementarity with s = 0: the fraction sits at its bound and the slack takes the sum gap.
  CaseRun below(two_phase(F::complementarity)), above(two_phase(F::complementarity));
  lay_out(below, liquid, 0.0, 0.0, 1.0 - (liquid.y[0] + liquid.y[1]), 0.0);
  expect_rows_vanish(below);
  lay_out(above, vapour, 1.0, 1.0, 0.0, 1.0 - (vapour.x[0] + vapour.x[1]));
  expect_rows_vanish(above);
}

}  // namespace
}  // namespace qrorb::test
