// The property call on phases holding ions or salts: ions and salts stay out of the cubic,
// water's fugacity in a brine follows the activity model, the salt's solid terms, and every
// derivative name against central differences of the call's own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "props_call.h"
#include "qrorb/electrolyte.h"

namespace qrorb::test {
namespace {

constexpr double kMw = 0.01801528;  // kg/mol of water, its formula's weight
const qr_int kChem[6] = {1, 0, 1, 0, 1, 0};

// Mole numbers of water and its ions for m mol of NaCl per kg of water, plus `extra` of a gas.
std::vector<double> brine(double m, double extra = 0.0) {
  const double nw = 1.0 / kMw;
  return {nw, m, m, extra};
}

// Water's activity a_w = gamma_w x_w from the activity model itself.
double water_activity(const std::vector<qr_int>& ids, const std::vector<double>& n, double t) {
  const qr_int nc = static_cast<qr_int>(ids.size()), zero = 0, one = 1;
  std::vector<double> g(ids.size());
  double scalar = 0.0, p = 101325.0, total = 0.0;
  qr_int err = 0;
  for (double v : n) total += v;
  std::vector<double> x(n);
  for (double& v : x) v /= total;
  FLSH_ZGAMMA(&t, &p, x.data(), &nc, ids.data(), kChem, &zero, &one, g.data(), &scalar, &err);
  EXPECT_EQ(err, 0);
  return std::exp(g[0]) * x[0];
}

// A brine's water fugacity x_w phi_w P equals pure water's phi P times the model's a_w.
TEST(ElectrolytePhase, WaterFugacityInBrineFollowsTheActivityModel) {
  const auto ids = load({"WATER", "NA+", "CL-"});
  struct Row {
    double m, t, p;
  };
  const Row rows[] = {{3.0, 298.15, 101325.0}, {3.0, 350.0, 5.0e5}, {1.0, 320.0, 2.0e5}, {0.0, 300.0, 1.0e5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.m);
    SCOPED_TRACE(r.t);
    auto n = brine(r.m);
    n.pop_back();
    const auto mix = calprp(ids, r.t, r.p, {n}, {"L"}, {"PHIMX"});
    const auto pure = calprp({ids[0]}, r.t, r.p, {{1.0}}, {"L"}, {"PHIMX"});
    ASSERT_EQ(pure.ierr, 0);
    const double xw = n[0] / (n[0] + n[1] + n[2]);
    const double aw = water_activity(ids, n, r.t);
    EXPECT_NEAR(xw * mix.value(0, 0, 0), pure.value(0, 0, 0) * aw, 1e-10 * pure.value(0, 0, 0) * aw);
    // The ions are non-volatile: a fugacity coefficient of 0, and no error.
    EXPECT_EQ(mix.value(0, 0, 1), 0.0);
    EXPECT_EQ(mix.value(0, 0, 2), 0.0);
    EXPECT_EQ(mix.ierr, 0);
  }
}

// Ions and salts carry no fugacity beside a present component of the cubic, in either phase and
// whatever their own amounts: coefficient 0 with slopes 0 and no error; the other components'
// coefficients are those of the list without them.
TEST(ElectrolytePhase, IonsAndSaltsAreNonVolatile) {
  const auto ids = load({"WATER", "NA+", "CL-", "NACL(S)", "METHANE"});
  struct Row {
    const char* phase;
    std::vector<double> n;
  };
  const Row rows[] = {{"L", {55.5, 3.0, 3.0, 0.0, 0.0}},  // brine, salt listed at 0
                      {"L", {55.5, 3.0, 3.0, 2.0, 0.1}},  // with salt and a dissolved gas
                      {"V", {0.9, 0.0, 0.0, 0.0, 0.1}},   // vapour, ions listed at 0
                      {"V", {0.0, 0.0, 0.0, 0.0, 1.0}}};  // only the gas present
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.phase) + std::to_string(r.n[0]) + " " + std::to_string(r.n[3]));
    const auto mix = calprp(ids, 320.0, 2.0e5, {r.n}, {r.phase}, {"PHIMX", "PHIMX.DT", "PHIMX.DP", "PHIMX.DN"});
    EXPECT_EQ(mix.ierr, 0);
    for (std::size_t i : {1u, 2u, 3u}) {
      for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(mix.value(0, k, i), 0.0) << "name " << k << " ion " << i;
      for (std::size_t j = 0; j < 5; ++j) EXPECT_EQ(mix.value(0, 3, i + 5 * j), 0.0) << "ion " << i << " by " << j;
    }
    // The gas is not touched by the activity model: its coefficient is the one without ions.
    const auto gas = calprp({ids[0], ids[4]}, 320.0, 2.0e5, {{r.n[0], r.n[4]}}, {r.phase}, {"PHIMX"});
    if (r.n[4] > 0.0) {
      EXPECT_NEAR(mix.value(0, 0, 4), gas.value(0, 0, 1), 1e-12 * gas.value(0, 0, 1));
    }
  }
}

// The salt in phase "S": dHf + Cp (T - T0) and MW / density, from the salt's published constants
// (NBS tables: -411.153 kJ/mol, 50.50 J/mol K; 58.44277 g/mol, the formula's weight; 2.165 g/cm3).
TEST(ElectrolytePhase, SaltEnthalpyAndVolume) {
  const auto ids = load({"NACL(S)", "WATER"});
  for (double t : {298.15, 350.0, 500.0}) {
    SCOPED_TRACE(t);
    const auto r = calprp(ids, t, 2.0e5, {{1.0, 0.0}}, {"S"}, {"HMX", "VMX", "HMX.DT", "VMX.DT", "VMX.DP", "HMX.DP"});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.value(0, 0), -411.153e6 + 50.50e3 * (t - 298.15), 1e-6);
    EXPECT_NEAR(r.value(0, 1), 58.44277 / 2165.0, 1e-15);
    EXPECT_DOUBLE_EQ(r.value(0, 2), 50.50e3);
    EXPECT_EQ(r.value(0, 3), 0.0);
    EXPECT_EQ(r.value(0, 4), 0.0);
    EXPECT_EQ(r.value(0, 5), 0.0);
  }
}

// A brine's enthalpy and volume: pure liquid water's from the cubic and the ions' ideal dilute
// terms (NBS tables and Millero), mixed by mole fraction.
TEST(ElectrolytePhase, BrineEnthalpyAndVolumeMixTheIdealDiluteIons) {
  const auto ids = load({"WATER", "NA+", "CL-"});
  const double t = 330.0, p = 3.0e5, m = 3.0;
  auto n = brine(m);
  n.pop_back();
  const auto pure = calprp({ids[0]}, t, p, {{1.0}}, {"L"}, {"HMX", "VMX"});
  const auto r = calprp(ids, t, p, {n}, {"L"}, {"HMX", "VMX"});
  ASSERT_EQ(r.ierr, 0);
  const double total = n[0] + 2.0 * m;
  const double h_ions = (-240.12e6 + 46.4e3 * (t - 298.15)) + (-167.159e6 - 136.4e3 * (t - 298.15));
  const double v_ions = -1.21e-3 + 17.83e-3;
  EXPECT_NEAR(r.value(0, 0), (n[0] * pure.value(0, 0) + m * h_ions) / total, 1e-9 * std::fabs(r.value(0, 0)));
  EXPECT_NEAR(r.value(0, 1), (n[0] * pure.value(0, 1) + m * v_ions) / total, 1e-12);
}

// Every derivative name of a brine with a dissolved gas (so that the cubic has a mixture) and of
// the salt phase against central differences of the call's values.
TEST(ElectrolytePhase, DerivativesMatchCentralDifferences) {
  const auto ids = load({"WATER", "NA+", "CL-", "METHANE"});
  const std::size_t nc = ids.size();
  struct Case {
    const char* phase;
    double t, p;
    std::vector<double> n;
  };
  const Case cases[] = {{"L", 320.0, 3.0e6, brine(3.0, 0.05)},
                        {"L", 360.0, 1.0e6, brine(1.0, 0.01)},
                        {"V", 400.0, 1.0e5, {0.9, 0.0, 0.0, 0.1}}};
  auto value = [&](const Case& c, const std::string& name, std::size_t i, double t, double p,
                   const std::vector<double>& n) { return calprp(ids, t, p, {n}, {c.phase}, {name}).value(0, 0, i); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + std::to_string(c.t));
    for (const std::string b : {"VMX", "HMX", "PHIMX", "MUMX"}) {
      SCOPED_TRACE(b);
      const bool phi = b == "PHIMX";
      const std::size_t bc = phi ? nc : 1;
      const auto r = calprp(ids, c.t, c.p, {c.n}, {c.phase}, {b + ".DT", b + ".DP", b + ".DN"});
      for (std::size_t i = 0; i < bc; ++i) {
        const double ht = 1e-4 * c.t, hp = 1e-5 * c.p;
        const double fdt = (value(c, b, i, c.t + ht, c.p, c.n) - value(c, b, i, c.t - ht, c.p, c.n)) / (2 * ht);
        const double fdp = (value(c, b, i, c.t, c.p + hp, c.n) - value(c, b, i, c.t, c.p - hp, c.n)) / (2 * hp);
        EXPECT_NEAR(r.value(0, 0, i), fdt, 1e-5 * std::fabs(fdt) + 1e-12) << ".DT " << i;
        EXPECT_NEAR(r.value(0, 1, i), fdp, 1e-5 * std::fabs(fdp) + 1e-16) << ".DP " << i;
        for (std::size_t j = 0; j < nc; ++j) {
          auto up = c.n, dn = c.n;
          const double h = 1e-5 * std::max(1.0, c.n[j]);
          up[j] += h;
          dn[j] -= h;
          if (dn[j] < 0.0) dn[j] = c.n[j];
          const double fd = (value(c, b, i, c.t, c.p, up) - value(c, b, i, c.t, c.p, dn)) / (up[j] - dn[j]);
          EXPECT_NEAR(r.value(0, 2, i + bc * j), fd,
                      1e-4 * std::fabs(fd) + 1e-9 * std::fabs(r.value(0, 2, i)) + 1e-12)
              << ".DN (" << i << "," << j << ")";
        }
      }
    }
    const auto r = calprp(ids, c.t, c.p, {c.n}, {c.phase}, {"HMX.DT2", "HMX.DPDT", "HMX.DNDT"});
    EXPECT_EQ(r.ierr, 0);
    const double ht = 1e-3 * c.t, hp = 1e-4 * c.p;
    const double d2 = (value(c, "HMX.DT", 0, c.t + ht, c.p, c.n) - value(c, "HMX.DT", 0, c.t - ht, c.p, c.n)) /
                      (2 * ht);
    const double dpdt = (value(c, "HMX.DT", 0, c.t, c.p + hp, c.n) - value(c, "HMX.DT", 0, c.t, c.p - hp, c.n)) /
                        (2 * hp);
    EXPECT_NEAR(r.value(0, 0), d2, 1e-4 * std::fabs(d2) + 1e-6);
    EXPECT_NEAR(r.value(0, 1), dpdt, 1e-4 * std::fabs(dpdt) + 1e-12);
    for (std::size_t j = 0; j < nc; ++j) {
      auto up = c.n, dn = c.n;
      const double h = 1e-5 * std::max(1.0, c.n[j]);
      up[j] += h;
      dn[j] -= h;
      if (dn[j] < 0.0) dn[j] = c.n[j];
      const double fd = (value(c, "HMX.DT", 0, c.t, c.p, up) - value(c, "HMX.DT", 0, c.t, c.p, dn)) / (up[j] - dn[j]);
      EXPECT_NEAR(r.value(0, 2, j), fd, 1e-5 * std::fabs(fd) + 1e-3) << "HMX.DNDT " << j;
    }
  }
}

// A salt phase in a list with other components: the salt's terms alone, and the derivatives by
// the mole numbers of the absent components from their pure liquids.
TEST(ElectrolytePhase, SaltPhaseDerivativesByAbsentComponents) {
  const auto ids = load({"NACL(S)", "WATER"});
  const double t = 320.0, p = 2.0e5;
  const auto r = calprp(ids, t, p, {{2.0, 0.0}}, {"S"}, {"HMX.DN", "VMX.DN", "HMX.DNDT"});
  EXPECT_EQ(r.ierr, 0);
  const auto water = calprp(ids, t, p, {{0.0, 1.0}}, {"L"}, {"HMX", "VMX", "HMX.DT"});
  const double hs = -411.153e6 + 50.50e3 * (t - 298.15), vs = 58.44277 / 2165.0;
  // Q = sum n_i q_i / N: dQ/dn_j = (q_j - Q) / N.
  EXPECT_NEAR(r.value(0, 0, 0), 0.0, 1e-6);
  EXPECT_NEAR(r.value(0, 0, 1), (water.value(0, 0) - hs) / 2.0, 1e-6 * std::fabs(hs));
  EXPECT_NEAR(r.value(0, 1, 1), (water.value(0, 1) - vs) / 2.0, 1e-12);
  EXPECT_NEAR(r.value(0, 2, 1), (water.value(0, 2) - 50.50e3) / 2.0, 1e-6);
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// Quantities a phase holding ions has no model for come back as 0 with "not computed" (4): the
// entropy, the heat capacity at constant volume and every quantity of a phase of salt alone but
// its enthalpy and volume.
TEST(ElectrolytePhase, UndefinedQuantitiesAreNotComputed) {
  const auto ids = load({"WATER", "NA+", "CL-", "NACL(S)"});
  struct Row {
    const char* phase;
    std::vector<double> n;
    const char* name;
  };
  const Row rows[] = {{"L", brine(3.0), "SMX"},
                      {"L", brine(3.0), "SMX.DN"},
                      {"S", {0, 0, 0, 1}, "MUMX"},
                      {"S", {0, 0, 0, 1}, "PHIMX"},
                      {"S", {0, 0, 0, 1}, "SMX"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.phase) + r.name);
    const auto reply = calprp(ids, 300.0, 1e5, {r.n}, {r.phase}, {r.name, "HMX"});
    EXPECT_EQ(reply.ierr, 4);
    EXPECT_EQ(reply.value(0, 0), 0.0);
  }
  const CvReply cv = user_property(ids, 300.0, 1e5, brine(3.0), 2);
  EXPECT_EQ(cv.errors, 1);
  for (double v : cv.out) EXPECT_EQ(v, 0.0);
}


// A brine far past the activity model's range (the flash of a boiling brine that knows no salts
// runs its liquid to some 150 mol/kg): water's activity coefficient there leaves the doubles
// (its correction 98.7 at 20 mol/kg, 6.6e286 at 100, infinite at 150, at 505 K), and water's
// fugacity coefficient and its slopes come back as 0 with "not computed" (4), never as a value
// without a code. Inside the range at the same state the call gives its coefficient, code 0.
TEST(ElectrolytePhase, WaterBeyondTheActivityModelIsNotComputed) {
  const auto ids = load({"WATER", "NA+", "CL-"});
  struct Row {
    double m;
    const char* name;
    qr_int ierr;
  };
  const Row rows[] = {{6.0, "PHIMX", 0},    {150.0, "PHIMX", 4},    {150.0, "PHIMX.DT", 4},
                      {150.0, "PHIMX.DN", 4}, {1.0e4, "PHIMX", 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.m) + r.name);
    auto n = brine(r.m);
    n.pop_back();
    const auto reply = calprp(ids, 505.0, 4.5e5, {n}, {"L"}, {r.name});
    EXPECT_EQ(reply.ierr, r.ierr);
    if (r.ierr == 0) {
      EXPECT_GT(reply.value(0, 0, 0), 0.0);
    }
    if (r.ierr != 0) {
      EXPECT_EQ(reply.value(0, 0, 0), 0.0);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
