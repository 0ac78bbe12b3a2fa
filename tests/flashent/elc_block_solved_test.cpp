// The whole block with its electrolyte formulation and the stand-in's chemistry at 25 C, solved
// by Newton's method through its entry points (the driver's slot properties, activity terms,
// ln K and salt properties, the twin's Jacobian), against published values: the solubility of
// halite, the neutral pH of water, a brine below saturation that leaves no salt, and the
// lowering of water's vapour pressure over a brine. Every solve closes its mass balance and its
// enthalpy balance, the enthalpies from property calls of the test's own at the solved state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "flashent/block_fixture.h"
#include "flashent/block_newton.h"
#include "flashent/case_io.h"
#include "flashent/elc_args.h"
#include "qrorb/electrolyte.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"

namespace qrorb::test {
namespace {

constexpr double kMw = 0.01801528;  // kg/mol of water, its formula's weight
constexpr double kT = 298.15, kP = 101325.0;

// The components, their classes and reactions (equilibrium, complete, salt) of one system.
struct System {
  std::vector<std::string> names;
  std::vector<qr_int> classes;
  std::array<qr_int, 3> kinds{};  // equilibrium, complete and salt reactions
  std::vector<qr_int> keys, forms;
  std::vector<std::vector<double>> nu;  // per reaction, one coefficient per component
  qr_int nc() const { return static_cast<qr_int>(names.size()); }
  qr_int nr() const { return kinds[0] + kinds[1] + kinds[2]; }
};

// Water, its ions from NaCl and the salt, which dissolves into them.
System halite() { return {{"WATER", "NA+", "CL-", "NACL(S)"}, {1, 3, 3, 4}, {0, 0, 1}, {4}, {0}, {{0, 1, 1, -1}}}; }
// Water and its own ions.
System water_ions() { return {{"WATER", "H+", "OH-"}, {1, 3, 3}, {1, 0, 0}, {1}, {1}, {{-1, 1, 1}}}; }

// The chemistry record of the system on the loaded identifiers, made option set 1's.
qr_int chemistry_record(const System& s, const std::vector<qr_int>& ids) {
  host::Chemistry c;
  c.reactions_of_kind = {s.kinds[0], s.kinds[1], s.kinds[2]};
  c.class_codes.assign(s.classes.begin(), s.classes.end());
  std::vector<std::int64_t> pos, sid, zero, rzero(static_cast<std::size_t>(s.nr()), 0);
  for (qr_int i = 0; i < s.nc(); ++i)
    if (s.classes[static_cast<std::size_t>(i)] == 4) {
      pos.push_back(i + 1);
      sid.push_back(ids[static_cast<std::size_t>(i)]);
      zero.push_back(0);
    }
  c.salt_lists = {pos, sid, zero};
  c.reaction_lists = {rzero, std::vector<std::int64_t>(s.keys.begin(), s.keys.end()), rzero,
                      std::vector<std::int64_t>(s.forms.begin(), s.forms.end())};
  for (const auto& col : s.nu) c.coefficients.insert(c.coefficients.end(), col.begin(), col.end());
  c.second_matrix = c.coefficients;
  c.reaction_reals.assign(static_cast<std::size_t>(s.nr()), 0.0);
  const qr_int b = host::add_chemistry(c);
  const qr_int one = 1, desc[6] = {1, 0, b, 0, 1, 0};
  ORB_SET_VIREXN(&one, desc);
  return b;
}

// A start: the feed's amounts, the liquid's true amounts, the salt left and each reaction's extent.
struct Start {
  std::vector<double> feed, liquid;
  double salt_left = 0.0;
  std::vector<double> extent;
};

struct Solve;

class ElcBlockSolved : public ThermoFixture {
 protected:
  System sys;
  std::vector<qr_int> ids;
  qr_int record = 0;

  void use(const System& s) {
    sys = s;
    ids = load(s.names);
    record = chemistry_record(s, ids);
    ASSERT_GT(record, 0);
  }
  void closes_balances(Solve& s);
};

// One block of the system at 25 C and 1 atm in K and Pa, with its start and its unknowns.
struct Solve {
  const System& sys;
  BlockRun run;
  fe::Totals tot;
  qr_int slk;
  std::vector<qr_int> unknowns;

  Solve(const System& s, qr_int record, qr_int phase, qr_int slack, qr_int eqform)
      : sys(s), run(spec(s, phase)), slk(slack) {
    run.opt.set(THERMO_OPT_TEMP_UNIT, unit_number("K"));
    run.opt.set(THERMO_OPT_PRES_UNIT, unit_number("Pa"));
    run.opt.set(THERMO_OPT_OPTION_SET, 1);
    run.opt.set(THERMO_OPT_LEVEL, 4);  // enthalpies and fugacity coefficients
    run.chem_flag = 1;
    run.chem_pos = record;
    run.gen[GEN_OPT_COMPLEMENTARITY] = slack;
    run.gen[GEN_OPT_EQ_FORM] = eqform;
    const double floor = 1e-12;  // the composition floor; exact maxima and minimum
    std::memcpy(&run.gen[GEN_OPT_LOG_FLOOR], &floor, sizeof floor);
    tot = run.sizes();
    run.generic_state();
    run.x.resize(static_cast<std::size_t>(run.p1 + 8 + s.nc()), 0.0);
    for (int i = 0; i < 8; ++i) run.tru[i] = run.p1 + 1 + i;
    unknowns = {run.feed[3], run.feed[4]};
    for (qr_int q = run.p0 + 1; q <= run.p1; ++q) unknowns.push_back(q);
    for (int i = 2; i < 7; ++i) unknowns.push_back(run.tru[i]);
    for (qr_int i = 0; i < s.nc(); ++i) unknowns.push_back(run.tru[7] + i);
  }
  static BlockSpec spec(const System& s, qr_int phase) {
    BlockSpec b;
    b.phase = phase;
    b.counts = {s.nc()};
    return b;
  }
  double& X(qr_int pos) { return run.x[static_cast<std::size_t>(pos - 1)]; }
  double& W(int word, qr_int i = 1) { return X(FLASHENT_IDX[word] + i - 1); }
  qr_int cls(qr_int i) const { return sys.classes[static_cast<std::size_t>(i - 1)]; }
  bool vapour() const { return run.s.phase == 0; }
  double fm() { return X(run.feed[0]); }

  void start(const Start& s) {
    const qr_int nc = sys.nc();
    double fm = 0.0, l = 0.0;
    for (double v : s.feed) fm += v;
    for (double v : s.liquid) l += v;
    X(run.feed[0]) = fm;
    X(run.feed[1]) = X(run.tru[3]) = kT;
    X(run.feed[2]) = X(run.tru[4]) = kP;
    for (qr_int i = 1; i <= nc; ++i) {
      X(run.feed[5] + i - 1) = s.feed[static_cast<std::size_t>(i - 1)] / fm;
      X(run.tru[7] + i - 1) = s.feed[static_cast<std::size_t>(i - 1)] / fm;
    }
    X(run.tru[2]) = fm;
    const int ls = FLASHENT_IDX_LSLOT, vs = FLASHENT_IDX_VSLOT;
    W(ls + FLASHENT_IDX_MOLE) = l;
    W(ls + FLASHENT_IDX_TEMP) = kT;
    W(ls + FLASHENT_IDX_PRES) = kP;
    // The liquid case places no sum and no fugacity coefficients: its LSUM and LFUGC words alias
    // the last activity coefficient, and writing through them would overwrite the salt slot.
    if (vapour()) W(ls + FLASHENT_IDX_SUM) = 1.0;
    for (qr_int i = 1; i <= nc; ++i) {
      const double xi = s.liquid[static_cast<std::size_t>(i - 1)] / l;
      W(fe::kLRCOMP, i) = xi;
      W(ls + FLASHENT_IDX_COMP, i) = cls(i) == 4 ? 0.0 : xi;
      if (run.gen[GEN_OPT_EQ_FORM] == 2) W(fe::kLLCOMP, i) = std::log(std::max(xi, 1e-12));
      double gen = 0.0;
      for (qr_int r = 0; r < sys.nr(); ++r)
        gen += sys.nu[static_cast<std::size_t>(r)][static_cast<std::size_t>(i - 1)] *
               s.extent[static_cast<std::size_t>(r)];
      W(fe::kRGENC, i) = gen;
    }
    for (qr_int r = 1; r <= sys.nr(); ++r) W(fe::kREXTN, r) = s.extent[static_cast<std::size_t>(r - 1)];
    if (vapour()) {
      W(FLASHENT_IDX_VFRAC) = W(FLASHENT_IDX_VFRACX) = 0.0;
      W(FLASHENT_IDX_SLACKL) = 0.0;
      W(vs + FLASHENT_IDX_MOLE) = 0.0;
      W(vs + FLASHENT_IDX_TEMP) = kT;
      W(vs + FLASHENT_IDX_PRES) = kP;
      W(vs + FLASHENT_IDX_SUM) = 1.0;
      for (qr_int i = 1; i <= nc; ++i) W(vs + FLASHENT_IDX_COMP, i) = i == 1 ? 1.0 : 0.0;
    }
    for (qr_int k = 1; k <= sys.kinds[2]; ++k) {
      const double left = s.salt_left;
      W(fe::kSMOLE, k) = left;
      W(fe::kSFRAC, k) = left > 0.0 ? left / (l + left) : (slk == 1 ? 0.0 : -0.05);
      if (slk == 1) {
        W(fe::kSLACKS, k) = left > 0.0 ? 0.0 : 0.05;
        W(fe::kSFRACX, k) = W(fe::kSFRAC, k) - W(fe::kSLACKS, k);
      }
    }
    mirror();
    mirror();
  }

  // Copies what the driver's property calls gave into the variables that repeat them, and
  // balances the feed's and the product's enthalpy and volume on them.
  void mirror() {
    run.residuals(tot.eqs);
    const qr_int nc = sys.nc(), nr = sys.nr(), ns = sys.kinds[2];
    const int ls = FLASHENT_IDX_LSLOT, vs = FLASHENT_IDX_VSLOT;
    W(ls + FLASHENT_IDX_ENTH) = run.rec[fe::kL][2];
    W(ls + FLASHENT_IDX_MVOL) = run.rec[fe::kL][1];
    for (qr_int i = 1; i <= nc; ++i) {
      if (vapour())
        W(ls + FLASHENT_IDX_FUGC, i) = cls(i) == 1 ? run.phi[fe::kL][static_cast<std::size_t>(i - 1)] : 0.0;
      W(fe::kLACTC, i) = run.chem[static_cast<std::size_t>(nc + i - 1)];
    }
    double h = W(ls + FLASHENT_IDX_MOLE) * W(ls + FLASHENT_IDX_ENTH);
    double v = W(ls + FLASHENT_IDX_MOLE) * W(ls + FLASHENT_IDX_MVOL);
    if (vapour()) {
      W(vs + FLASHENT_IDX_ENTH) = run.rec[fe::kV][2];
      W(vs + FLASHENT_IDX_MVOL) = run.rec[fe::kV][1];
      for (qr_int i = 1; i <= nc; ++i)
        W(vs + FLASHENT_IDX_FUGC, i) = cls(i) == 1 ? run.phi[fe::kV][static_cast<std::size_t>(i - 1)] : 1.0;
      h += W(vs + FLASHENT_IDX_MOLE) * W(vs + FLASHENT_IDX_ENTH);
      v += W(vs + FLASHENT_IDX_MOLE) * W(vs + FLASHENT_IDX_MVOL);
    }
    const std::size_t lnk = static_cast<std::size_t>(2 * nc + nr), sh = lnk + 2 * static_cast<std::size_t>(nr);
    for (qr_int r = 1; r <= sys.kinds[0]; ++r) W(fe::kRLOGK, r) = run.chem[lnk + static_cast<std::size_t>(r - 1)];
    for (qr_int k = 1; k <= ns; ++k) {
      W(fe::kRLOGK, sys.kinds[0] + k) = run.chem[lnk + static_cast<std::size_t>(sys.kinds[0] + sys.kinds[1] + k - 1)];
      W(fe::kSENTH, k) = run.chem[sh + static_cast<std::size_t>(k - 1)];
      W(fe::kSMVOL, k) = run.chem[sh + static_cast<std::size_t>(ns + k - 1)];
      h += W(fe::kSMOLE, k) * W(fe::kSENTH, k);
      v += W(fe::kSMOLE, k) * W(fe::kSMVOL, k);
    }
    X(run.feed[3]) = X(run.tru[5]) = h / fm();
    X(run.feed[4]) = X(run.tru[6]) = v / fm();
  }

  NewtonStop solve() { return block_newton(run, unknowns, tot.eqs, 0.0); }

  double molality(qr_int ion) { return W(fe::kLRCOMP, ion) / (W(fe::kLRCOMP, 1) * kMw); }
};

// Feed to product, from the solved variables: the mass closes through the reactions, the
// product's enthalpy is the feed's, and the feed's enthalpy is the sum over the phases and
// salts of flow times the enthalpy of a property call of the test's own at the solved state.
void ElcBlockSolved::closes_balances(Solve& s) {
  const qr_int nc = s.sys.nc();
  double in = 0.0, out = 0.0;
  for (qr_int i = 1; i <= nc; ++i) {
    const double mw = fe::component_mw(&ids[static_cast<std::size_t>(i - 1)]);
    in += mw * s.X(s.run.feed[5] + i - 1) * s.fm();
    out += mw * s.X(s.run.tru[7] + i - 1) * s.X(s.run.tru[2]);
  }
  // The salt's molecular weight is its ions' summed: the mass closes as far as the rows do.
  EXPECT_NEAR(out, in, 1e-10 * in);
  const double fh = s.X(s.run.feed[3]) * s.fm();
  EXPECT_NEAR(s.X(s.run.tru[5]) * s.X(s.run.tru[2]), fh, 1e-10 * std::fabs(fh));

  Options opt = s.run.opt;
  const double t = s.X(s.run.feed[1]), p = s.X(s.run.feed[2]);
  auto comp = [&](int slot) {
    std::vector<double> z(static_cast<std::size_t>(nc));
    for (qr_int i = 1; i <= nc; ++i) z[static_cast<std::size_t>(i - 1)] = s.W(slot + FLASHENT_IDX_COMP, i);
    return z;
  };
  const int ls = FLASHENT_IDX_LSLOT, vs = FLASHENT_IDX_VSLOT;
  const std::vector<double> x = comp(ls);
  double sum = s.W(ls + FLASHENT_IDX_MOLE) * thermo(opt, -1, ids, x, x, t, p).res1[2];
  if (s.vapour()) {
    const std::vector<double> y = comp(vs);
    sum += s.W(vs + FLASHENT_IDX_MOLE) * thermo(opt, 1, ids, y, y, t, p).res2[2];
  }
  opt.set(THERMO_OPT_LEVEL, 2);
  for (qr_int i = 1, k = 0; i <= nc; ++i)
    if (s.cls(i) == 4) {
      ++k;
      const std::vector<qr_int> salt = {ids[static_cast<std::size_t>(i - 1)]};
      sum += s.W(fe::kSMOLE, k) * thermo(opt, -4, salt, {1.0}, {1.0}, t, p).res1[2];
    }
  EXPECT_NEAR(sum, fh, 1e-10 * std::fabs(fh));
}

TEST_F(ElcBlockSolved, HaliteDissolvesToItsSolubility) {
  use(halite());
  const double water = 1.0 / kMw, salt = 10.0, guess = 6.0;
  for (qr_int slk : {0, 1}) {
    SCOPED_TRACE(slk ? "complementarity form" : "plain form");
    Solve s(sys, record, -1, slk, 1);
    s.start({{water, 0.0, 0.0, salt}, {water, guess, guess, 0.0}, salt - guess, {-guess}});
    const NewtonStop stop = s.solve();
    EXPECT_TRUE(stop.converged) << "norm " << stop.norm;
    // Robinson and Stokes, "Electrolyte Solutions", 25 C: 6.15 mol/kg.
    EXPECT_NEAR(s.molality(2), 6.15, 0.03 * 6.15);
    EXPECT_NEAR(s.molality(3), s.molality(2), 1e-9);
    EXPECT_NEAR(s.W(fe::kSMOLE), salt - s.molality(2), 1e-6);
    closes_balances(s);
  }
}

TEST_F(ElcBlockSolved, BrineBelowSaturationLeavesNoSalt) {
  use(halite());
  const double water = 1.0 / kMw, salt = 1.0;
  for (qr_int slk : {0, 1}) {
    SCOPED_TRACE(slk ? "complementarity form" : "plain form");
    Solve s(sys, record, -1, slk, 1);
    s.start({{water, 0.0, 0.0, salt}, {water, salt, salt, 0.0}, 0.0, {-salt}});
    const NewtonStop stop = s.solve();
    EXPECT_TRUE(stop.converged) << "norm " << stop.norm;
    // From a start on its side of the salt fraction's kink (no salt, the fraction below 0) the
    // solve takes a few steps; a start on the kink itself took the precipitating branch's slopes.
    EXPECT_LE(stop.iterations, 4);
    EXPECT_NEAR(s.molality(2), 1.0, 1e-9);
    EXPECT_NEAR(s.W(fe::kSMOLE), 0.0, 1e-12);
    if (slk == 0)
      EXPECT_LT(s.W(fe::kSFRAC), 0.0);
    else
      EXPECT_GT(s.W(fe::kSLACKS), 0.0);
    closes_balances(s);
  }
}

TEST_F(ElcBlockSolved, PureWaterIsNeutral) {
  use(water_ions());
  const double water = 1.0 / kMw, ion = 1e-7;  // mol per kg of water, the start
  for (qr_int eqform : {1, 2}) {
    SCOPED_TRACE(eqform == 2 ? "log form" : "product form");
    Solve s(sys, record, -1, 0, eqform);
    s.start({{water, 0.0, 0.0}, {water - ion, ion, ion}, 0.0, {-ion}});
    const NewtonStop stop = s.solve();
    EXPECT_TRUE(stop.converged) << "norm " << stop.norm;
    const double a_h = std::exp(s.W(fe::kLACTC, 2)) * s.W(fe::kLRCOMP, 2) / kMw;  // molality scale
    EXPECT_NEAR(-std::log10(a_h), 7.00, 0.01);
    EXPECT_NEAR(s.W(fe::kLRCOMP, 2), s.W(fe::kLRCOMP, 3), 1e-18);
    closes_balances(s);
  }
}

// The bubble point of a brine fed as salt and water: the vapour fraction held at 0 and the
// feed's pressure solved for. Over 3 mol/kg of NaCl it is a_w = 0.893 times pure water's
// (Robinson and Stokes, 25 C: osmotic coefficient 1.045), and it follows the activity model's
// own a_w at the solved liquid to the small difference of the vapour's and the liquid's
// non-ideality between the two pressures.
TEST_F(ElcBlockSolved, BrineBubblesAtTheWaterActivity) {
  use(halite());
  const double water = 1.0 / kMw;
  double pressure[2] = {}, model_aw = 0.0;
  const double molal[2] = {0.0, 3.0};
  for (int k = 0; k < 2; ++k) {
    const double m = molal[k];
    SCOPED_TRACE(m);
    Solve s(sys, record, 0, 0, 1);
    // The vapour fraction is held; the feed's pressure takes its place among the unknowns.
    const qr_int vfrac = FLASHENT_IDX[FLASHENT_IDX_VFRAC];
    for (qr_int& u : s.unknowns)
      if (u == vfrac) u = s.run.feed[2];
    s.start({{water, 0.0, 0.0, m}, {water, m, m, 0.0}, 0.0, {-m}});
    s.X(s.run.feed[2]) = 3000.0;
    s.mirror();
    const NewtonStop stop = s.solve();
    EXPECT_TRUE(stop.converged) << "norm " << stop.norm;
    EXPECT_EQ(s.W(FLASHENT_IDX_VFRAC), 0.0);
    EXPECT_NEAR(s.W(FLASHENT_IDX_VSLOT + FLASHENT_IDX_COMP, 1), 1.0, 1e-9);  // the ions stay in the liquid
    EXPECT_NEAR(s.molality(2), m, 1e-9);
    pressure[k] = s.X(s.run.feed[2]);
    if (m > 0.0) {
      const qr_int n = sys.nc(), zero = 0, one = 1, desc[6] = {1, 0, record, 0, 1, 0};
      std::vector<double> x, g(static_cast<std::size_t>(n));
      for (qr_int i = 1; i <= n; ++i) x.push_back(s.W(FLASHENT_IDX_LSLOT + FLASHENT_IDX_COMP, i));
      double scalar = 0.0, t = kT, p = pressure[k];
      qr_int err = 0;
      FLSH_ZGAMMA(&t, &p, x.data(), &n, ids.data(), desc, &zero, &one, g.data(), &scalar, &err);
      EXPECT_EQ(err, 0);
      model_aw = std::exp(g[0]) * x[0];
    }
    closes_balances(s);
  }
  ASSERT_GT(pressure[0], 0.0);
  const double ratio = pressure[1] / pressure[0];
  EXPECT_NEAR(ratio, 0.893, 0.01 * 0.893);
  EXPECT_NEAR(ratio, model_aw, 2e-3 * model_aw);
}

}  // namespace
}  // namespace qrorb::test
