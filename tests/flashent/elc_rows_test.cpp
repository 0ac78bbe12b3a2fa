// Rows of the electrolyte cases where a value or a derivative is fixed by a rule rather than by
// smooth calculus: the kinks, the sign rule of continued products, the salt split, and the
// guarded exponentials and logarithms that keep every row finite.
#include <algorithm>

#include "flashent/elc_fixture.h"

namespace qrorb::test {
namespace {

using ElcRows = CaseFixture;

qr_int pos(int word, qr_int i = 1) { return FLASHENT_IDX[word] + i - 1; }

// d(own row n)/d(variable at p) from a twin with one direction.
double dRow(ElcRun& run, qr_int n, qr_int p) {
  const ElcTwin t = run_elc_twin(run, 1, {{{kPX, 0, p}}});
  return t.d(kFirstRow + n, 1);
}

// Own row number of the first row of a group, by case.
qr_int vl_split_row(const ElcRun& r) {  // the sums row of the vapour-liquid case
  const qr_int nc = r.nc, m = r.c.mass + r.c.volume;
  return (m + 5 + nc + 1 + nc) + (m + 5 + nc + 1 + nc) + 2 * nc + (r.c.eqform == 2 ? nc : 0) + 1;
}
qr_int vlw_split_row(const ElcRun& r) {
  const qr_int nc = r.nc;
  return (5 + nc + 1 + nc) + (5 + nc + 1 + nc + 2 * nc) + (5 + nc + 1 + nc + nc) + 1;
}

TEST_F(ElcRows, KinkRules) {
  struct Case {
    const char* what;
    qr_int phase, slk;
    std::function<void(ElcRun&)> state;
    std::function<qr_int(const ElcRun&)> row;  // own row
    int word;
    qr_int elem;
    std::function<double(ElcRun&)> expected;
  };
  auto vmole = [](ElcRun& r) { return r.slot(FLASHENT_IDX_VSLOT, FLASHENT_IDX_MOLE); };
  auto lmole = [](ElcRun& r) { return r.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_MOLE); };
  const Case cases[] = {
      {"plain minimum on a tie, along SLACKW: the mean", 3, 0,
       [](ElcRun& r) {
         r.at(FLASHENT_IDX_LFRAC) = -0.3;
         r.at(FLASHENT_IDX_SLACKW) = 0.3;
       },
       [](const ElcRun& r) { return vlw_split_row(r) + 2; }, FLASHENT_IDX_SLACKW, 1, [](ElcRun&) { return -0.5; }},
      {"plain minimum on a tie, along LFRAC: the mean", 3, 0,
       [](ElcRun& r) {
         r.at(FLASHENT_IDX_LFRAC) = -0.3;
         r.at(FLASHENT_IDX_SLACKW) = 0.3;
       },
       [](const ElcRun& r) { return vlw_split_row(r) + 2; }, FLASHENT_IDX_LFRAC, 1, [](ElcRun&) { return 0.5; }},
      {"plain minimum off the tie takes SKW", 3, 0,
       [](ElcRun& r) {
         r.at(FLASHENT_IDX_LFRAC) = -0.5;
         r.at(FLASHENT_IDX_SLACKW) = 0.3;
       },
       [](const ElcRun& r) { return vlw_split_row(r) + 2; }, FLASHENT_IDX_SLACKW, 1, [](ElcRun&) { return -1.0; }},
      {"VFRAC = 0: the split row takes the side VFRAC > 0", 0, 0, [](ElcRun& r) { r.at(FLASHENT_IDX_VFRAC) = 0.0; },
       [](const ElcRun& r) { return r.c.mass + r.c.volume + 1; }, FLASHENT_IDX_VFRAC, 1,
       [&](ElcRun& r) { return -(vmole(r) + lmole(r)); }},
      {"VFRAC = 0: no vapour slack", 0, 0, [](ElcRun& r) { r.at(FLASHENT_IDX_VFRAC) = 0.0; },
       [](const ElcRun& r) { return vl_split_row(r); }, FLASHENT_IDX_VFRAC, 1, [](ElcRun&) { return 0.0; }},
      {"VFRAC = 0: the extended fraction row", 0, 0, [](ElcRun& r) { r.at(FLASHENT_IDX_VFRAC) = 0.0; },
       [](const ElcRun& r) { return vl_split_row(r) + 1; }, FLASHENT_IDX_VFRAC, 1, [](ElcRun&) { return -1.0; }},
      {"VFRAC = -0.2: the split row has no fraction term", 0, 0, [](ElcRun& r) { r.at(FLASHENT_IDX_VFRAC) = -0.2; },
       [](const ElcRun& r) { return r.c.mass + r.c.volume + 1; }, FLASHENT_IDX_VFRAC, 1, [](ElcRun&) { return 0.0; }},
      {"VFRAC = -0.2: the slack enters the sums row", 0, 0, [](ElcRun& r) { r.at(FLASHENT_IDX_VFRAC) = -0.2; },
       [](const ElcRun& r) { return vl_split_row(r); }, FLASHENT_IDX_VFRAC, 1, [](ElcRun&) { return -1.0; }},
      {"solid share 1: the liquid balance keeps 1, with no derivative", -1, 0,
       [](ElcRun& r) { r.x[kSolid - 1] = 1.0; }, [](const ElcRun&) { return qr_int{1}; }, -1, kSolid,
       [](ElcRun&) { return 0.0; }},
      {"solid share 1: the product balance takes all of it", -1, 0, [](ElcRun& r) { r.x[kSolid - 1] = 1.0; },
       [](const ElcRun& r) { return 5 + 3 * r.nc + 2 * 1 + 1 + 6 * 1 + r.nc + 1; }, -1, kSolid,
       [](ElcRun& r) { return -r.x[kFeed - 1]; }},
  };
  for (const Case& c : cases) {
    ElcSpec s;
    s.phase = c.phase;
    s.slk = c.slk;
    if (c.phase == -1) s.nsolid = 1;
    ElcRun run(s);
    run.place();
    run.generic_x();
    c.state(run);
    run.residual();
    const qr_int p = c.word >= 0 ? pos(c.word, c.elem) : c.elem;
    EXPECT_DOUBLE_EQ(dRow(run, c.row(run), p), c.expected(run)) << c.what;
  }
}

// The chemistry rows of the liquid case, as own rows: the first chemistry row.
qr_int chem_first(const ElcRun& r) { return 5 + 3 * r.nc + (r.c.eqform == 2 ? r.nc : 0) + 1; }

TEST_F(ElcRows, SignRuleOfContinuedProducts) {
  // Products 2 and 3 with coefficient 2, both continued below the threshold to negative values:
  // their product is positive, so P is negated. One such factor leaves P negative as it is.
  for (int negatives : {0, 1, 2}) {
    ElcSpec s;
    s.phase = -1;
    s.xfloor = 0.1;  // threshold 0.01
    s.chem.nu[0] = {-1, 2, 2, 0, 0, 0};
    s.chem.form = {1, 0, 0};
    ElcRun run(s);
    run.place();
    run.generic_x();
    for (qr_int m = 1; m <= run.nc; ++m) run.at(fe::kLACTC, m) = 0.0;
    run.at(fe::kLRCOMP, 1) = 0.4;
    run.at(fe::kLRCOMP, 2) = negatives >= 1 ? -0.01 : 0.3;
    run.at(fe::kLRCOMP, 3) = negatives >= 2 ? -0.02 : 0.2;
    run.residual();
    const double t = 0.01;
    auto phi = [&](double a, double p) {
      return a < t ? std::pow(t, p) + (a - t) * p * std::pow(t, p - 1.0) : std::pow(a, p);
    };
    double P = phi(run.at(fe::kLRCOMP, 2), 2) * phi(run.at(fe::kLRCOMP, 3), 2);
    if (negatives == 2) P = -P;
    const double Q = phi(0.4, 1);
    const double K = std::exp(run.at(fe::kRLOGK, 1));
    EXPECT_DOUBLE_EQ(run.own(chem_first(run) + 1), P - Q * K) << negatives << " negative factors";
    EXPECT_LT(P, negatives == 0 ? 1e9 : 0.0);
    // The negated product's derivative is negated too.
    const double d = dRow(run, chem_first(run) + 1, pos(fe::kLRCOMP, 2));
    // The value moved is below 1, so the step is 1e-7.
    const double fd = differences_in(
        run.at(fe::kLRCOMP, 2),
        [&] {
          run.residual();
          return std::vector<double>{run.own(chem_first(run) + 1)};
        },
        1e-7)[0];
    EXPECT_NEAR(d, fd, 1e-6) << negatives;
  }
}

TEST_F(ElcRows, SaltSplit) {
  // Plain form, SFRAC = -0.2: no salt flow, and D = 0.2 in the solubility row. At SFRAC = 0 the
  // derivatives are those of the side SFRAC >= 0: the flow row moves with the total, D does not.
  for (double f : {-0.2, 0.0, 0.3}) {
    ElcSpec s;
    s.phase = -1;
    ElcRun run(s);
    run.place();
    run.generic_x();
    run.at(fe::kSFRAC) = f;
    run.residual();
    const qr_int r = chem_first(run) + 2 + 1;  // ln K and product rows, complete row, then the salt's
    const double total = run.at(fe::kSMOLE) + run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_MOLE);
    double prod = 1.0;
    for (qr_int j : {2, 3}) prod *= std::exp(run.at(fe::kLACTC, j)) * run.at(fe::kLRCOMP, j);
    const double D = f < 0 ? -f : 0.0;
    EXPECT_DOUBLE_EQ(run.own(r + 1), prod / std::exp(run.at(fe::kRLOGK, 2)) - 1.0 + D) << f;
    EXPECT_DOUBLE_EQ(run.own(r + 3), (f < 0 ? 0.0 : f) * total - run.at(fe::kSMOLE)) << f;
    EXPECT_DOUBLE_EQ(dRow(run, r + 3, pos(fe::kSFRAC)), f < 0 ? 0.0 : total) << f;
    EXPECT_DOUBLE_EQ(dRow(run, r + 1, pos(fe::kSFRAC)), f < 0 ? -1.0 : 0.0) << f;
  }
}

TEST_F(ElcRows, SolubilityProductTakesAReactantsSignedPower) {
  // A salt dissolved with a reactant beside it (4 + 5 -> 2 + 3): the reactant's activity enters
  // the solubility product at its signed coefficient, so the product divides by it, and below the
  // threshold (0.01) that negative power is continued by its tangent there, positive and finite
  // down through 0. The row and its slope along the reactant's true fraction, above the
  // threshold, below it and below 0, in every liquid case.
  const double t = 0.01;
  auto phi = [&](double a, double p) {
    return a < t ? std::pow(t, p) + (a - t) * p * std::pow(t, p - 1.0) : std::pow(a, p);
  };
  for (qr_int phase : {-1, 0, -2, 3})
    for (double nu : {-1.0, -0.5})
      for (double a5 : {0.3, 2e-3, -0.01}) {
        SCOPED_TRACE("code " + std::to_string(phase) + " nu " + std::to_string(nu) + " a5 " + std::to_string(a5));
        ElcSpec s;
        s.phase = phase;
        s.xfloor = 0.1;
        s.chem.nu[2] = {0, 1, 1, -1, nu, 0};
        ElcRun run(s);
        run.place();
        run.generic_x();
        for (qr_int m = 1; m <= run.nc; ++m) run.at(fe::kLACTC, m) = 0.0;
        run.at(fe::kLRCOMP, 5) = a5;
        run.at(fe::kSFRAC) = 0.3;
        // The case's last rows: the chemistry's (two of the equilibrium reaction, one of the
        // complete one, six of the salt, one per component), then the product stream's.
        const qr_int written = run.residual(), nc = run.nc;
        const qr_int solubility = written - (5 + nc) - (2 + 1 + 6 + nc) + 3 + 2;
        if (phase == -1) {
          EXPECT_EQ(solubility, chem_first(run) + 4);
        }
        const double K = std::exp(run.at(fe::kRLOGK, 2));
        EXPECT_GT(phi(a5, nu), 0.0);
        const double row = run.at(fe::kLRCOMP, 2) * run.at(fe::kLRCOMP, 3) * phi(a5, nu) / K - 1.0;
        EXPECT_NEAR(run.own(solubility), row, 1e-14 * std::max(1.0, std::fabs(row)));
        const double d = dRow(run, solubility, pos(fe::kLRCOMP, 5));
        const double fd = differences_in(
            run.at(fe::kLRCOMP, 5),
            [&] {
              run.residual();
              return std::vector<double>{run.own(solubility)};
            },
            1e-7)[0];
        EXPECT_NEAR(d, fd, 1e-6 * std::max(1.0, std::fabs(fd)));
        EXPECT_LT(d, 0.0);  // more of the reactant, less of the product needed
      }
}

TEST_F(ElcRows, ExponentialsOfTheTwoLiquidRowsStayFinite) {
  // A ln activity coefficient of 800 would overflow a plain exponential; the rows continue it
  // linearly above 100, so the rows and their derivatives stay finite.
  for (qr_int phase : {-2, 3}) {
    ElcSpec s;
    s.phase = phase;
    ElcRun run(s);
    run.place();
    run.generic_x();
    for (int w : {fe::kVACTC, fe::kLACTC, fe::kWACTC})
      if (phase == -2 ? w != fe::kWACTC : w != fe::kVACTC) run.at(w, 2) = 800.0;
    run.residual();
    const auto dirs = every_direction(run);
    const std::vector<std::vector<Dir>> some(dirs.begin(), dirs.begin() + 100);
    const ElcTwin t = run_elc_twin(run, 100, some);
    for (std::size_t r = 0; r < t.f.size(); ++r) {
      if (t.f[r] == kSentinelValue) continue;
      EXPECT_TRUE(std::isfinite(t.f[r])) << phase << " row " << r + 1;
      for (qr_int k = 1; k <= 100; ++k) EXPECT_TRUE(std::isfinite(t.d(static_cast<qr_int>(r + 1), k)));
    }
  }
}

TEST_F(ElcRows, LogFormWithoutFloorStaysFinite) {
  // The log form with a floor of 0 continues the logarithms below the stand-in floor: zero and
  // negative true fractions give finite rows and derivatives.
  for (qr_int phase : {-1, 0, -2, 3}) {
    ElcSpec s;
    s.phase = phase;
    s.eqform = 2;
    s.xfloor = 0.0;
    ElcRun run(s);
    run.place();
    run.generic_x();
    run.at(fe::kLRCOMP, 1) = 0.0;
    run.at(fe::kLRCOMP, 2) = -0.05;
    run.at(fe::kSFRAC) = -1.5;  // 1 - D below 0 in the solubility row
    const auto dirs = every_direction(run);
    const std::vector<std::vector<Dir>> some(dirs.begin(), dirs.begin() + 100);
    const ElcTwin t = run_elc_twin(run, 100, some);
    for (std::size_t r = 0; r < t.f.size(); ++r) {
      if (t.f[r] == kSentinelValue) continue;
      EXPECT_TRUE(std::isfinite(t.f[r])) << phase << " row " << r + 1;
      for (qr_int k = 1; k <= 100; ++k) EXPECT_TRUE(std::isfinite(t.d(static_cast<qr_int>(r + 1), k)));
    }
  }
}

TEST_F(ElcRows, ProductFormWithoutFloorStaysFinite) {
  // The product form with a floor of 0: the equilibrium reaction takes half a water's and half an
  // ion's activity, the salt reaction a negative power of the other ion. At true fractions of 0
  // and below, those powers below 1 are continued by their tangent at the stand-in threshold
  // (1E-24): finite rows and derivatives in every liquid case.
  for (qr_int phase : {-1, 0, -2, 3}) {
    for (double a2 : {0.0, -0.01}) {
      ElcSpec s;
      s.phase = phase;
      s.xfloor = 0.0;
      s.chem.nu[0] = {-1, 0.5, 0.5, 0, 0, 0};
      s.chem.nu[2] = {0, 1, -2, -1, 0, 0};
      ElcRun run(s);
      run.place();
      run.generic_x();
      run.at(fe::kLRCOMP, 2) = a2;
      run.at(fe::kLRCOMP, 3) = a2;
      run.residual();
      const auto dirs = every_direction(run);
      const std::vector<std::vector<Dir>> some(dirs.begin(), dirs.begin() + 100);
      const ElcTwin t = run_elc_twin(run, 100, some);
      for (std::size_t r = 0; r < t.f.size(); ++r) {
        if (t.f[r] == kSentinelValue) continue;
        EXPECT_TRUE(std::isfinite(t.f[r])) << phase << " at " << a2 << " row " << r + 1;
        for (qr_int k = 1; k <= 100; ++k) EXPECT_TRUE(std::isfinite(t.d(static_cast<qr_int>(r + 1), k)));
      }
      if (phase != -1) continue;
      // The equilibrium row (product form 1, P - Q K): the ions' half powers are tangents at
      // 1E-24 (two negative factors make P negative), the water's power 1 its activity itself.
      auto act = [&](qr_int m) { return std::exp(run.at(fe::kLACTC, m)) * run.at(fe::kLRCOMP, m); };
      const double th = 1e-24;
      auto half = [&](double a) { return std::pow(th, 0.5) + (a - th) * (0.5 * std::pow(th, -0.5)); };
      const double P = half(act(2)) * half(act(3)) * (a2 < 0.0 ? -1.0 : 1.0);
      const double K = std::exp(run.at(fe::kRLOGK, 1));
      EXPECT_DOUBLE_EQ(run.own(chem_first(run) + 1), P - act(1) * K) << a2;
    }
  }
}

TEST_F(ElcRows, ComponentRowsByClass) {
  // Liquid case: class -5 as class 5 (LRCOMP = 0), a class-4 component keyed by no salt matched by
  // the reactions alone, one keyed by two salts less both salt flows, an unknown code as class 2.
  ElcSpec s;
  s.phase = -1;
  s.chem.cls = {1, 3, 4, -5, 4, 9};
  s.chem.neq = 0;
  s.chem.nfull = 0;
  s.chem.nsrxn = 2;
  s.chem.key = {3, 3};
  s.chem.form = {0, 0};
  s.chem.nu = {{0, 1, -1, 0, 0, 0}, {1, 0, -1, 0, 0, 0}};
  s.chem.saltpos = {3, 5};
  ElcRun run(s);
  run.place();
  run.generic_x();
  run.residual();
  const double fm = run.x[kFeed - 1];
  auto z = [&](qr_int i) { return run.x[static_cast<std::size_t>(kZ + i - 2)]; };
  const qr_int first = 5;  // total balance and four state rows come first
  EXPECT_DOUBLE_EQ(run.own(first + 3),
                   z(3) * fm - run.at(fe::kRGENC, 3) - run.at(fe::kSMOLE, 1) - run.at(fe::kSMOLE, 2));
  EXPECT_DOUBLE_EQ(run.own(first + 4), run.at(fe::kLRCOMP, 4));
  EXPECT_DOUBLE_EQ(run.own(first + 5), z(5) * fm - run.at(fe::kRGENC, 5));
  EXPECT_DOUBLE_EQ(run.own(first + 6), z(6) * fm - run.at(fe::kRGENC, 6));
}

}  // namespace
}  // namespace qrorb::test
