// The liquid case with the property system's electrolyte chemistry (activity terms and
// equilibrium constants), solved by Newton's method over the case's rows with the twin's
// Jacobian, at 25 C, against published values: the solubility of halite, the neutral pH of
// pure water, and a brine below saturation that leaves no salt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flashent/elc_fixture.h"
#include "qrorb/electrolyte.h"

namespace qrorb::test {
namespace {

constexpr double kElcChemistryMw = 0.01801528;  // kg/mol of water, its formula's weight
constexpr double kElcChemistryT = 298.15, kElcChemistryP = 101325.0;
const qr_int kDesc[6] = {1, 0, 1, 0, 1, 0};  // an option set with electrolyte chemistry

class ElcChemistry : public ThermoFixture {};

// ln gamma of the components at composition x (FLSH_ZGAMMA), and the ln K of the reactions.
std::vector<double> activity(const std::vector<qr_int>& ids, const std::vector<double>& x) {
  const qr_int n = static_cast<qr_int>(ids.size()), zero = 0, one = 1;
  std::vector<double> out(ids.size(), 0.0);
  double scalar = 0.0, t = kElcChemistryT, p = kElcChemistryP;
  qr_int err = 0;
  FLSH_ZGAMMA(&t, &p, x.data(), &n, ids.data(), kDesc, &zero, &one, out.data(), &scalar, &err);
  // A failed call is recorded here but does not stop the test, so the caller still receives the
  // vector.
  EXPECT_EQ(err, 0);
  return out;
}
std::vector<double> ln_k(const std::vector<qr_int>& ids, const Chemistry& c) {
  const qr_int nr = static_cast<qr_int>(c.nu.size()), nc = static_cast<qr_int>(ids.size()), zero = 0;
  std::vector<double> nu, km(c.nu.size()), k(c.nu.size()), dk(c.nu.size());
  // The coefficients go in reaction by reaction, so each reaction's nc values lie side by side,
  // and the result keeps that reaction order.
  for (const auto& col : c.nu) nu.insert(nu.end(), col.begin(), col.end());
  double t = kElcChemistryT, p = kElcChemistryP;
  TFION_KRXN2(&t, &nr, &zero, &zero, nu.data(), nullptr, nullptr, &nc, ids.data(), &zero, nullptr, nullptr, km.data(),
              kDesc, &zero, &zero, TFRUN_KBASE, nullptr, k.data(), &p, dk.data(), nullptr, &zero);
  return k;
}

// Newton over the liquid case's rows. The activity terms follow the liquid's composition: their
// values are set from the iterate before each step and their slopes enter the activity rows
// (central differences of the activity routine along each composition).
double solve(ElcRun& run, int iterations = 80) {
  const qr_int nc = run.nc;
  // The order built here is the column order of the Jacobian. Entries are 1-based positions in
  // run.x, and positions left out, such as feed, temperature and pressure, stay fixed during the
  // solve.
  std::vector<qr_int> unknowns;
  for (qr_int q = run.n0 + 1; q <= run.last; ++q) unknowns.push_back(q);
  for (int w = fe::kPMole; w <= fe::kPMvol; ++w) unknowns.push_back(run.prod0 + w);
  for (qr_int i = 0; i < nc; ++i) unknowns.push_back(run.prod0 + fe::kPComp + i);
  // The system is taken as square: n also sets how many rows after kFirstRow are read, so the case
  // must write at least that many.
  const std::size_t n = unknowns.size();
  // The count of rows before the activity block is also the zero-based index of its first row in
  // the matrix. With four components it is 13, or 17 when eqform is 2.
  const qr_int act_row = 5 + 2 * nc + (run.c.eqform == 2 ? nc : 0);  // own row before the first activity row
  auto lcomp = [&]() {
    std::vector<double> x(static_cast<std::size_t>(nc));
    for (qr_int i = 1; i <= nc; ++i)
      x[static_cast<std::size_t>(i - 1)] = run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_COMP, i);
    return x;
  };
  double norm = 0.0;
  for (int it = 0; it < iterations; ++it) {
    // This must precede the twin call, which reads run.lngam as plain values. Only variables are
    // seeded below, so the twin's Jacobian holds no activity slopes until they are added by hand.
    run.lngam[fe::kL] = activity(run.ids, lcomp());
    std::vector<std::vector<Dir>> dirs;
    for (qr_int q : unknowns) dirs.push_back({{kPX, 0, q}});
    const ElcTwin t = run_elc_twin(run, static_cast<qr_int>(n), dirs);
    // The extra column n carries the right-hand side, the negated residual, so row operations
    // treat it along with the coefficients.
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    norm = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const qr_int r = kFirstRow + static_cast<qr_int>(i) + 1;
      a[i][n] = -t.f[static_cast<std::size_t>(r - 1)];
      norm = std::max(norm, std::fabs(a[i][n]));
      for (std::size_t j = 0; j < n; ++j) a[i][j] = t.d(r, static_cast<qr_int>(j + 1));
    }
    // Leaving before the step means the returned norm belongs to the values now in run.x.
    if (norm < 1e-10) return norm;
    // d(LACTC_i - ln gamma_i)/d LCOMP_j = -d ln gamma_i / d LCOMP_j.
    for (qr_int j = 1; j <= nc; ++j) {
      const std::vector<double> at = lcomp();
      // The step scales with the composition but has a floor: 0.9 gives 9e-8, while a trace ion at
      // 1.8e-9 gives 1e-10 instead of a step lost in rounding.
      const double h = 1e-7 * std::max(1e-3, at[static_cast<std::size_t>(j - 1)]);
      const std::vector<double> fd = directional_differences(
          [&](double step) {
            // Only a copy moves, and it is not renormalized, so the slope is the partial
            // derivative with the other compositions held.
            std::vector<double> moved = at;
            moved[static_cast<std::size_t>(j - 1)] += step;
            return activity(run.ids, moved);
          },
          h);
      const qr_int pos = FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP] + j - 1;
      // This turns a position into a matrix column. It relies on the liquid compositions being
      // among the unknowns, since a failed search would give n, the right-hand side's column.
      const std::size_t col = static_cast<std::size_t>(std::find(unknowns.begin(), unknowns.end(), pos) -
                                                       unknowns.begin());
      for (qr_int i = 1; i <= nc; ++i)
        a[static_cast<std::size_t>(act_row + i - 1)][col] -= fd[static_cast<std::size_t>(i - 1)];
    }
    // Gaussian elimination with partial pivoting. Only rows are swapped, right-hand side included,
    // so column c still stands for unknowns[c] and the solution needs no reordering.
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t p = c;
      for (std::size_t r = c + 1; r < n; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
      std::swap(a[c], a[p]);
      if (a[c][c] == 0.0) {
        ADD_FAILURE() << "singular at position " << unknowns[c];
        return norm;
      }
      for (std::size_t r = c + 1; r < n; ++r) {
        const double m = a[r][c] / a[c][c];
        if (m != 0.0)
          for (std::size_t k = c; k <= n; ++k) a[r][k] -= m * a[c][k];
      }
    }
    std::vector<double> dx(n, 0.0);
    // Testing before decrementing visits n - 1 down to 0 without wrapping the unsigned index.
    for (std::size_t c = n; c-- > 0;) {
      double s = a[c][n];
      for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * dx[k];
      dx[c] = s / a[c][c];
    }
    // The full step is taken with no damping or bounds, so callers need to start near the
    // solution.
    for (std::size_t j = 0; j < n; ++j) run.x[static_cast<std::size_t>(unknowns[j] - 1)] += dx[j];
  }
  // Reached when the iterations run out; the norm was measured before the last step, not after it.
  return norm;
}

// A liquid of `water` mol of water with `salt` mol of NaCl(s) fed, started at `dissolved` mol.
struct Brine {
  ElcRun run;
  Brine(const std::vector<qr_int>& ids, const Chemistry& c, qr_int slk, double water, double salt, double dissolved)
      : run(spec(c, slk)) {
    run.ids = ids;
    run.lnk = ln_k(ids, c);
    // The order matters: place() sets prod0, and generic_x() sizes run.x from it. The generic fill
    // also overwrites everything, so the specific values must follow.
    run.place();
    run.generic_x();
    auto X = [&](qr_int p) -> double& { return run.x[static_cast<std::size_t>(p - 1)]; };
    const double feed = water + salt;
    X(kFeed) = feed;
    X(kTemp) = kElcChemistryT;
    X(kPres) = kElcChemistryP;
    const double z[4] = {water / feed, 0.0, 0.0, salt / feed};
    for (qr_int i = 0; i < 4; ++i) X(kZ + i) = z[i];
    // Each mole dissolved yields two moles of ions. With 55.508 mol of water, 10 of salt and 6
    // dissolved, the liquid is 67.508 mol and 4 mol of salt are left.
    const double liquid = water + 2 * dissolved, left = salt - dissolved;
    run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_MOLE) = liquid;
    run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_TEMP) = kElcChemistryT;
    run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_PRES) = kElcChemistryP;
    const double xr[4] = {water / liquid, dissolved / liquid, dissolved / liquid, 0.0};
    for (qr_int i = 1; i <= 4; ++i) {
      run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_COMP, i) = run.at(fe::kLRCOMP, i) = xr[i - 1];
      run.at(fe::kLACTC, i) = 0.0;
    }
    run.at(fe::kRLOGK) = run.lnk[0];
    // The generation terms below are the reaction's coefficients times this extent: {0, 1, 1, -1}
    // times -6 gives {0, -6, -6, 6}.
    run.at(fe::kREXTN) = -dissolved;
    const double gen[4] = {0.0, -dissolved, -dissolved, dissolved};
    for (qr_int i = 1; i <= 4; ++i) run.at(fe::kRGENC, i) = gen[i - 1];
    // Salt left: a positive fraction; none: a negative fraction (plain form) or a slack.
    run.at(fe::kSMOLE) = std::max(left, 0.0);
    run.at(fe::kSFRAC) = left > 0 ? left / (liquid + left) : (slk == 1 ? 0.0 : -0.05);
    if (slk == 1) {
      run.at(fe::kSLACKS) = left > 0 ? 0.0 : 0.05;
      run.at(fe::kSFRACX) = run.at(fe::kSFRAC) - run.at(fe::kSLACKS);
    }
    X(run.prod0 + fe::kPMole) = feed;
  }
  // Static because the constructor calls it before run exists; the pure water test uses it too.
  static ElcSpec spec(const Chemistry& c, qr_int slk) {
    ElcSpec s;
    s.phase = -1;
    s.chem = c;
    s.slk = slk;
    s.h_row = s.v_row = 0;
    s.epssalt = 0.0;
    // The default of 1e-3 lies far above pure water's ion fractions, near 1.8e-9, whereas this
    // value lies below them.
    s.xfloor = 1e-12;
    return s;
  }
  // Dividing by the water fraction cancels the liquid's total, leaving moles of ion per kilogram
  // of water. The argument is a 1-based component number.
  double molality(qr_int ion) { return run.at(fe::kLRCOMP, ion) / (run.at(fe::kLRCOMP, 1) * kElcChemistryMw); }
};

// The component order here, water, two ions, salt, must match the ids each test loads and the
// arrays in Brine.
Chemistry chemistry_halite() {
  Chemistry c;
  c.cls = {1, 3, 3, 4};
  c.nsrxn = 1;
  c.key = {4};
  c.form = {0};
  c.nu = {{0, 1, 1, -1}};
  return c;
}

TEST_F(ElcChemistry, HaliteDissolvesToItsSolubility) {
  const auto ids = load({"WATER", "NA+", "CL-", "NACL(S)"});
  for (qr_int slk : {0, 1}) {
    SCOPED_TRACE(slk ? "complementarity form" : "plain form");
    // Since 1 / kElcChemistryMw moles of water weigh 1 kg, moles dissolved equal molality, which
    // is why the salt left can be checked as 10 minus the molality.
    Brine b(ids, chemistry_halite(), slk, 1.0 / kElcChemistryMw, 10.0, 6.0);
    EXPECT_LT(solve(b.run), 1e-10);
    // Robinson and Stokes, "Electrolyte Solutions", 25 C: 6.15 mol/kg.
    EXPECT_NEAR(b.molality(2), 6.15, 0.03 * 6.15);
    EXPECT_NEAR(b.molality(3), b.molality(2), 1e-9);
    EXPECT_NEAR(b.run.at(fe::kSMOLE), 10.0 - b.molality(2), 1e-6);
    // Feed to product: the mass closes (the salt's molecular weight is its ions' to 4e-6).
    const double pm = b.run.x[static_cast<std::size_t>(b.run.prod0 + fe::kPMole - 1)];
    double in = 0.0, out = 0.0;
    for (qr_int i = 1; i <= 4; ++i) {
      const double mw = fe::component_mw(&ids[static_cast<std::size_t>(i - 1)]);
      in += mw * b.run.x[static_cast<std::size_t>(kZ + i - 2)] * b.run.x[kFeed - 1];
      out += mw * b.run.x[static_cast<std::size_t>(b.run.prod0 + fe::kPComp + i - 2)] * pm;
    }
    EXPECT_NEAR(out, in, 1e-5 * in);
  }
}

TEST_F(ElcChemistry, BrineBelowSaturationLeavesNoSalt) {
  const auto ids = load({"WATER", "NA+", "CL-", "NACL(S)"});
  for (qr_int slk : {0, 1}) {
    SCOPED_TRACE(slk ? "complementarity form" : "plain form");
    // All the salt starts dissolved, so the constructor takes its branch for no salt left.
    Brine b(ids, chemistry_halite(), slk, 1.0 / kElcChemistryMw, 1.0, 1.0);
    EXPECT_LT(solve(b.run), 1e-10);
    EXPECT_NEAR(b.molality(2), 1.0, 1e-9);
    EXPECT_NEAR(b.run.at(fe::kSMOLE), 0.0, 1e-12);
    if (slk == 0)
      EXPECT_LT(b.run.at(fe::kSFRAC), 0.0);
    else
      EXPECT_GT(b.run.at(fe::kSLACKS), 0.0);
  }
}

TEST_F(ElcChemistry, PureWaterIsNeutral) {
  const auto ids = load({"WATER", "H+", "OH-", "NA+"});
  Chemistry c;
  c.cls = {1, 3, 3, 3};
  c.neq = 1;
  c.key = {1};
  c.form = {1};
  // Water splits into H+ and OH-; NA+ takes no part and has no feed.
  c.nu = {{-1, 1, 1, 0}};
  for (qr_int eq : {1, 2}) {
    ElcSpec s = Brine::spec(c, 0);
    s.eqform = eq;
    ElcRun run(s);
    SCOPED_TRACE(s.name());
    run.ids = ids;
    run.lnk = ln_k(ids, c);
    run.place();
    run.generic_x();
    auto X = [&](qr_int p) -> double& { return run.x[static_cast<std::size_t>(p - 1)]; };
    // A molality of 1e-7 times kg/mol gives the starting mole fraction, about 1.8e-9.
    const double water = 1.0 / kElcChemistryMw, ion = 1e-7 * kElcChemistryMw;
    X(kFeed) = water;
    X(kTemp) = kElcChemistryT;
    X(kPres) = kElcChemistryP;
    X(kZ) = 1.0;
    X(kZ + 1) = X(kZ + 2) = X(kZ + 3) = 0.0;
    run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_MOLE) = water;
    run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_TEMP) = kElcChemistryT;
    run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_PRES) = kElcChemistryP;
    const double xr[4] = {1.0, ion, ion, 0.0};
    for (qr_int i = 1; i <= 4; ++i) {
      run.slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_COMP, i) = run.at(fe::kLRCOMP, i) = xr[i - 1];
      run.at(fe::kLACTC, i) = 0.0;
      // The floor keeps the logarithm finite for NA+, whose fraction is zero.
      if (eq == 2) run.at(fe::kLLCOMP, i) = std::log(std::max(xr[i - 1], 1e-12));
      run.at(fe::kRGENC, i) = 0.0;
    }
    run.at(fe::kRLOGK) = run.lnk[0];
    run.at(fe::kREXTN) = 0.0;
    X(run.prod0 + fe::kPMole) = water;
    EXPECT_LT(solve(run), 1e-10);
    // Water's fraction is practically 1, so it is left out of the conversion: 1.8e-9 / 0.018 is
    // 1e-7, a pH of 7.
    const double a_h = std::exp(run.at(fe::kLACTC, 2)) * run.at(fe::kLRCOMP, 2) / kElcChemistryMw;  // molality scale
    EXPECT_NEAR(-std::log10(a_h), 7.00, 0.01);
    // The fractions are near 1.8e-9, so the tolerance must be this small to show that they agree.
    EXPECT_NEAR(run.at(fe::kLRCOMP, 2), run.at(fe::kLRCOMP, 3), 1e-18);
  }
}

}  // namespace
}  // namespace qrorb::test
