// The block with its electrolyte formulation solved by Newton's method over its own rows and
// the twin's Jacobian, against oracles of its own: a vapour-liquid flash of molecular species
// without reactions splits as a Rachford-Rice flash over the property call's fugacity
// coefficients, and every solved case closes its mass and enthalpy balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flashent/block_fixture.h"
#include "flashent/block_newton.h"
#include "flashent/elc_args.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

constexpr double kAtmPsia = 14.695948775513449;
double fahrenheit(double kelvin) { return kelvin * 1.8 - 459.67; }

struct Oracle {
  double v = 0.0;
  std::vector<double> x, y, phil, phiv;
  double hl = 0.0, vl = 0.0, hv = 0.0, vv = 0.0;  // molar enthalpies and volumes of the phases
};

class ElcSolved : public BlockFixture {
 protected:
  // Successive substitution around a Rachford-Rice solve by bisection, 0.5/0.5 feed.
  Oracle rachford_rice(double t, double p) {
    Options opt;
    opt.set(THERMO_OPT_LEVEL, 4);  // property level with fugacity coefficients
    Oracle s;
    s.x = s.y = {0.5, 0.5};
    const std::vector<double> z = {0.5, 0.5};
    for (int it = 0; it < 300; ++it) {
      const Results r = thermo(opt, 0, {1, 2}, s.x, s.y, t, p);
      const double k[2] = {r.phi1[0] / r.phi2[0], r.phi1[1] / r.phi2[1]};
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
    const Results r = thermo(opt, 0, {1, 2}, s.x, s.y, t, p);
    s.phil = r.phi1;
    s.phiv = r.phi2;
    s.hl = r.res1[2];
    s.vl = r.res1[1];
    s.hv = r.res2[2];
    s.vv = r.res2[1];
    return s;
  }
};

// Two molecular species, no reactions and no salts.
qr_int molecular_record(qr_int nc) {
  host::Chemistry c;
  c.class_codes.assign(static_cast<std::size_t>(nc), 1);
  return host::add_chemistry(c);
}

TEST_F(ElcSolved, MolecularVapourLiquidSplitsAsTheFlash) {
  const double t = fahrenheit(368.0), p = kAtmPsia;
  const Oracle o = rachford_rice(t, p);
  ASSERT_NEAR(o.v, 0.397, 0.03);

  for (qr_int slack : {0, 1}) {
    BlockSpec spec;
    spec.phase = 0;
    spec.counts = {2};
    BlockRun run(spec);
    run.chem_flag = 1;
    run.chem_pos = molecular_record(2);
    run.gen[GEN_OPT_COMPLEMENTARITY] = slack;
    run.opt.set(THERMO_OPT_LEVEL, 4);  // property level with fugacity coefficients
    SCOPED_TRACE(slack ? "complementarity form" : "plain form");
    const fe::Totals tot = run.sizes();
    run.generic_state();
    // The product stream after the block.
    run.x.resize(run.x.size() + 12, 0.0);
    for (int i = 0; i < 8; ++i) run.tru[i] = run.p1 + 1 + i;
    auto X = [&](qr_int pos) -> double& { return run.x[static_cast<std::size_t>(pos - 1)]; };
    X(run.feed[0]) = 1.0;
    X(run.feed[1]) = t;
    X(run.feed[2]) = p;
    X(run.feed[5]) = 0.5;
    X(run.feed[5] + 1) = 0.5;
    // A start near the oracle's split, two figures off, with its phase properties.
    auto W = [&](int w, qr_int i = 1) -> double& { return X(FLASHENT_IDX[w] + i - 1); };
    const double v = o.v + 0.01;
    W(FLASHENT_IDX_VFRAC) = W(FLASHENT_IDX_VFRACX) = v;
    W(FLASHENT_IDX_SLACKL) = 0.0;
    if (slack) W(FLASHENT_IDX_SLACKV) = 0.0;
    const int vs = FLASHENT_IDX_VSLOT, ls = FLASHENT_IDX_LSLOT;
    W(vs + FLASHENT_IDX_MOLE) = v;
    W(ls + FLASHENT_IDX_MOLE) = 1.0 - v;
    W(vs + FLASHENT_IDX_ENTH) = o.hv;
    W(vs + FLASHENT_IDX_MVOL) = o.vv;
    W(ls + FLASHENT_IDX_ENTH) = o.hl;
    W(ls + FLASHENT_IDX_MVOL) = o.vl;
    for (int s : {vs, ls}) {
      W(s + FLASHENT_IDX_TEMP) = t;
      W(s + FLASHENT_IDX_PRES) = p;
      W(s + FLASHENT_IDX_SUM) = 1.0;
    }
    for (qr_int i = 1; i <= 2; ++i) {
      const std::size_t j = static_cast<std::size_t>(i - 1);
      W(vs + FLASHENT_IDX_COMP, i) = o.y[j] + 0.01 * (i == 1 ? 1 : -1);
      W(ls + FLASHENT_IDX_COMP, i) = W(fe::kLRCOMP, i) = o.x[j] - 0.01 * (i == 1 ? 1 : -1);
      W(vs + FLASHENT_IDX_FUGC, i) = o.phiv[j];
      W(ls + FLASHENT_IDX_FUGC, i) = o.phil[j];
      W(fe::kLACTC, i) = 0.0;
      W(fe::kRGENC, i) = 0.0;
      X(run.tru[7] + i - 1) = 0.5;
    }
    X(run.tru[2]) = 1.0;
    X(run.tru[3]) = t;
    X(run.tru[4]) = p;
    X(run.tru[5]) = X(run.feed[3]) = v * o.hv + (1.0 - v) * o.hl;
    X(run.tru[6]) = X(run.feed[4]) = v * o.vv + (1.0 - v) * o.vl;
    std::vector<qr_int> unknowns = {run.feed[3], run.feed[4]};
    for (qr_int q = run.p0 + 1; q <= run.p1; ++q) unknowns.push_back(q);
    for (int i = 2; i < 7; ++i) unknowns.push_back(run.tru[i]);
    for (qr_int i = 0; i < 2; ++i) unknowns.push_back(run.tru[7] + i);
    ASSERT_EQ(static_cast<qr_int>(unknowns.size()), 2 + tot.vars + 7);
    run.residuals(tot.eqs);
    EXPECT_LT(block_newton(run, unknowns, tot.eqs).norm, 1e-9);
    EXPECT_NEAR(W(FLASHENT_IDX_VFRAC), o.v, 1e-7);
    for (qr_int i = 1; i <= 2; ++i) {
      EXPECT_NEAR(W(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, i), o.y[static_cast<std::size_t>(i - 1)], 1e-7);
      EXPECT_NEAR(W(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, i), o.x[static_cast<std::size_t>(i - 1)], 1e-7);
    }
    // Feed to product: moles, components and enthalpy close.
    EXPECT_NEAR(X(run.tru[2]), X(run.feed[0]), 1e-12);
    for (qr_int i = 0; i < 2; ++i)
      EXPECT_NEAR(X(run.tru[7] + i) * X(run.tru[2]), X(run.feed[5] + i) * X(run.feed[0]), 1e-12);
    EXPECT_NEAR(X(run.tru[5]) * X(run.tru[2]), X(run.feed[3]) * X(run.feed[0]), 1e-9 * std::fabs(X(run.feed[3])));
  }
}

}  // namespace
}  // namespace qrorb::test
