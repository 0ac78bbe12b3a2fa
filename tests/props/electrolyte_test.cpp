// The electrolyte model of the property system against published values and its own
// consistency: activity terms, equilibrium constants and the salt lists of a chemistry record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "props_call.h"
#include "qrorb/electrolyte.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/wksmgr.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

constexpr double kElectrolyteMw = 0.01801528;  // kg/mol of water, its formula's weight
const qr_int kElectrolyteChem[6] = {1, 0, 1, 0, 1, 0};
const qr_int kNoChem[6] = {1, 0, 0, 0, 1, 0};

std::vector<double> terms(const std::vector<qr_int>& ids, const std::vector<double>& x, double t,
                          const qr_int* desc = kElectrolyteChem, qr_int* errors = nullptr) {
  const qr_int n = static_cast<qr_int>(ids.size()), zero = 0, one = 1;
  std::vector<double> out(ids.size(), -9.0);
  double scalar = 0.0, p = 101325.0;
  qr_int err = 0;
  FLSH_ZGAMMA(&t, &p, x.data(), &n, ids.data(), desc, &zero, &one, out.data(), &scalar, &err);
  if (errors != nullptr) *errors = err;
  return out;
}

// Mole fractions of water, Na+ and Cl- for m mol of NaCl per kg of water.
std::vector<double> electrolyte_brine(double m) {
  const double xw = 1.0 / (1.0 + 2.0 * m * kElectrolyteMw);
  return {xw, m * kElectrolyteMw * xw, m * kElectrolyteMw * xw};
}

// Mean activity coefficient and water activity of aqueous NaCl against Robinson and Stokes,
// "Electrolyte Solutions" (2nd ed. 1959), Appendix 8.10, 25 C; within 2 %.
TEST(Electrolyte, SodiumChlorideAgainstRobinsonAndStokes) {
  const auto ids = load({"WATER", "NA+", "CL-"});
  struct Row {
    double m, gamma_pm, a_w;
  };
  const Row rows[] = {{1.0, 0.657, 0.9669}, {6.0, 0.986, 0.760}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.m);
    const auto x = electrolyte_brine(r.m);
    const auto g = terms(ids, x, 298.15);
    const double ln_xw = std::log(x[0]);
    EXPECT_NEAR(std::exp(0.5 * (g[1] + g[2]) + ln_xw), r.gamma_pm, 0.02 * r.gamma_pm);
    EXPECT_NEAR(std::exp(g[0] + ln_xw), r.a_w, 0.02 * r.a_w);  // Raoult: a_w = gamma_w x_w
  }
}

// Along a path through water, Na+, Cl-, H+ and OH- (electroneutral), sum x_i d ln gamma_i = 0.
TEST(Electrolyte, GibbsDuhemAlongACompositionPath) {
  const auto ids = load({"WATER", "NA+", "CL-", "H+", "OH-"});
  auto x_at = [](double s) {
    const double na = 0.02 + 0.06 * s, h = 0.01 + 0.005 * s * s, oh = 0.002;
    std::vector<double> x = {0.0, na, na + h - oh, h, oh};
    x[0] = 1.0 - x[1] - x[2] - x[3] - x[4];
    return x;
  };
  for (double t : {298.15, 350.0}) {
    for (double s : {0.0, 0.5, 1.0}) {
      SCOPED_TRACE(testing::Message() << "T " << t << " s " << s);
      const auto x = x_at(s);
      const auto d = directional_differences([&](double u) { return terms(ids, x_at(s + u), t); }, 1e-5);
      double sum = 0.0, scale = 0.0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * d[i];
        scale += std::fabs(x[i] * d[i]);
      }
      EXPECT_GT(scale, 1e-3);
      EXPECT_NEAR(sum, 0.0, 1e-7 * scale + 1e-10);
    }
  }
}

struct Reaction {
  std::vector<const char*> names;
  std::vector<double> nu;
};

// ln K_m, ln K and d ln K/dT of one reaction at T.
std::array<double, 3> krxn(const Reaction& r, double t) {
  std::vector<std::string> names(r.names.begin(), r.names.end());
  const auto ids = load(names);
  const qr_int nr = 1, nc = static_cast<qr_int>(ids.size()), zero = 0;
  double km = 0.0, k = 0.0, dk = 0.0, p = 101325.0;
  TFION_KRXN2(&t, &nr, &zero, &zero, r.nu.data(), nullptr, nullptr, &nc, ids.data(), &zero, nullptr, nullptr, &km,
              kElectrolyteChem, &zero, &zero, TFRUN_KBASE, nullptr, &k, &p, &dk, nullptr, &zero);
  return {km, k, dk};
}

// Ion product of water (Bandura and Lvov, J. Phys. Chem. Ref. Data 35 (2006) 15: pKw 13.995 at
// 25 C, 12.26 at 100 C and 0.1 MPa) and the solubility product of halite (log K 1.57).
TEST(Electrolyte, EquilibriumConstantsAgainstPublishedValues) {
  const Reaction water{{"WATER", "H+", "OH-"}, {-1.0, 1.0, 1.0}};
  const Reaction halite{{"NACL(S)", "NA+", "CL-"}, {-1.0, 1.0, 1.0}};
  struct Row {
    const Reaction* r;
    double t, log_km, tol, ions;
  };
  const Row rows[] = {{&water, 298.15, -13.995, 0.005, 2.0},
                      {&water, 373.15, -12.26, 0.1, 2.0},
                      {&halite, 298.15, 1.57, 0.02, 2.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    const auto k = krxn(*r.r, r.t);
    EXPECT_NEAR(k[0] / std::log(10.0), r.log_km, r.tol);
    // The mole-fraction scale: ln K = ln K_m + (nu of the ions) ln M_w.
    EXPECT_NEAR(k[1], k[0] + r.ions * std::log(kElectrolyteMw), 1e-9);
    // The third result is d ln K / dT.
    const double d = central_difference([&](double tt) { return krxn(*r.r, tt)[1]; }, r.t);
    EXPECT_NEAR(k[2], d, 1e-6 * std::fabs(d));
  }
  EXPECT_EQ(TFRUN_KBASE[0], 298.15);
  EXPECT_EQ(TFRUN_KBASE[1], 101325.0);
}

TEST(Electrolyte, TermsOfSpecialCompositions) {
  const auto ids = load({"WATER", "NA+", "CL-", "METHANE"});
  qr_int err = -1;
  // No chemistry in the option set: 0 and one error.
  EXPECT_EQ(terms(ids, {0.9, 0.05, 0.05, 0.0}, 298.15, kNoChem, &err), std::vector<double>(4, 0.0));
  EXPECT_EQ(err, 1);
  // No water: 0, no error. No ion: water's term ln(x'_w/x_w) = 0, every term 0.
  EXPECT_EQ(terms(ids, {0.0, 0.05, 0.05, 0.9}, 298.15, kElectrolyteChem, &err), std::vector<double>(4, 0.0));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(terms(ids, {0.5, 0.0, 0.0, 0.5}, 298.15, kElectrolyteChem, &err)[0], 0.0);
  // An ion of fraction 0 gets its trace value; negative entries count as 0 and the rest is
  // normalised; the other component gets 0.
  const auto a = terms(ids, {0.45, 0.0, -0.3, 0.05}, 298.15, kElectrolyteChem, &err);
  EXPECT_NEAR(a[1], -std::log(0.9), 1e-12);
  EXPECT_EQ(a[1], a[2]);
  EXPECT_EQ(a[3], 0.0);
  EXPECT_EQ(a[0], 0.0);  // no ion: a_w = 1 and x' = x
  // Water as a trace: finite terms, or 0 with one error each where none can be had.
  for (double xw : {1e-3, 1e-12, 1e-300}) {
    const auto b = terms(ids, {xw, 0.5, 0.5, 0.0}, 298.15, kElectrolyteChem, &err);
    for (double v : b) EXPECT_TRUE(std::isfinite(v)) << xw;
  }
  for (double t : {0.0, -5.0, std::nan(""), 2000.0})
    for (double v : terms(ids, {0.9, 0.05, 0.05, 0.0}, t, kElectrolyteChem, &err)) EXPECT_TRUE(std::isfinite(v)) << t;
}

TEST(Electrolyte, SaltListsOfAChemistryRecord) {
  const auto ids = load({"WATER", "NA+", "CL-", "NACL(S)"});
  qrorb::host::Chemistry c;
  c.reactions_of_kind = {1, 0, 1};
  c.class_codes = {1, -1, -1, 3};
  c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{ids[3]}, std::vector<std::int64_t>{0}};
  for (auto& l : c.reaction_lists) l = {0, 0};
  c.coefficients.assign(8, 0.0);
  c.second_matrix.assign(8, 0.0);
  c.reaction_reals = {0.0, 0.0};
  // The salt has the solid component type (5) in the data manager's type record.
  const qr_int types_handle = qrorb::host::kComponentTypeHandle;
  const qr_int types = WKS_LOCATI(&types_handle);
  ASSERT_GT(types, 0);
  EXPECT_EQ(WKS_PLEX[types - 1].i, 0);
  EXPECT_EQ(WKS_PLEX[types + 2].i, 5);
  const qr_int b = qrorb::host::add_chemistry(c);
  qr_int r[11];
  for (auto& v : r) v = -1;
  FLSH_CHMINF(&b, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10]);
  const std::vector<qr_int> expected = {2, 1, 0, b + 6 + 4 + 1, 1, 1, 0, 4, 0, 1, 0};
  EXPECT_EQ(std::vector<qr_int>(r, r + 11), expected);
  EXPECT_EQ(WKS_PLEX[r[3] - 1].i, ids[3]);  // list B: the salt's identifier
  const qr_int none = 0;
  FLSH_CHMINF(&none, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10]);
  EXPECT_EQ(std::vector<qr_int>(r, r + 11), std::vector<qr_int>(11, 0));
}

}  // namespace
}  // namespace qrorb::test
