// Inputs the property call never rejects, and what it reports for those it cannot serve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "props/cubic.h"
#include "props_call.h"

namespace qrorb::test {
namespace {

const std::vector<std::string> kAllNames = {"VMX",      "HMX",      "SMX",     "PHIMX",  "MUMX",     "KMX",
                                            "SIGMAMX",  "VMX.DT",   "VMX.DP",  "VMX.DN", "HMX.DT",   "HMX.DP",
                                            "HMX.DN",   "SMX.DT",   "SMX.DP",  "SMX.DN", "PHIMX.DT", "PHIMX.DP",
                                            "PHIMX.DN", "MUMX.DT",  "MUMX.DN", "KMX.DP", "KMX.DN",   "SIGMAMX.DT",
                                            "HMX.DT2",  "HMX.DPDT", "HMX.DNDT"};

// A liquid root always lies above B (Z - B > 0, however small), the vapour root is the largest,
// and both satisfy the cubic.
TEST(PropsRobustness, CubicRootsArePhysicalForEveryState) {
  using qrorb::props::cubic_excess;
  using qrorb::props::Root;
  const double as[] = {0.0, 1e-8, 0.01, 0.3, 0.4572, 1.0, 10.0, 1e3, 1e6};
  const double bs[] = {1e-12, 1e-6, 0.01, 0.0778, 0.3, 1.0, 10.0, 100.0};
  for (double a : as)
    for (double b : bs) {
      const double ul = cubic_excess(a, b, Root::kLiquid), uv = cubic_excess(a, b, Root::kVapour);
      ASSERT_TRUE(std::isfinite(ul) && std::isfinite(uv)) << a << " " << b;
      EXPECT_GT(ul, 0.0) << a << " " << b;
      EXPECT_GE(uv, ul) << a << " " << b;
      for (double u : {ul, uv}) {
        const double g = ((u + (4 * b - 1)) * u + (a + 2 * b * b - 4 * b)) * u - 2 * b * b;
        const double scale = u * u * u + std::fabs(4 * b - 1) * u * u + (a + 2 * b * b + 4 * b) * u + 2 * b * b;
        EXPECT_NEAR(g / scale, 0.0, 1e-12) << a << " " << b << " " << u;
      }
    }
}

// Across reduced states of real components (A / B = 5.877 alpha / Tr, B = 0.0778 Pr / Tr),
// including the compressed liquids and dilute vapours where g has a local minimum but one real
// root: each phase's root solves the cubic, the vapour's is the largest root (g > 0 above it)
// and the liquid's the smallest positive one (g < 0 below it).
TEST(PropsRobustness, CubicRootsAcrossReducedStates) {
  using qrorb::props::cubic_excess;
  using qrorb::props::Root;
  auto g = [](double u, double a, double b) {
    return ((u + (4 * b - 1)) * u + (a + 2 * b * b - 4 * b)) * u - 2 * b * b;
  };
  for (double kappa : {0.03, 0.37, 0.67, 1.07})
    for (int i = 0; i <= 60; ++i)
      for (int j = 0; j <= 60; ++j) {
        const double tr = std::pow(10.0, -1.8 + 2.5 * i / 60.0), pr = std::pow(10.0, -8.0 + 9.7 * j / 60.0);
        const double alpha = std::pow(1.0 + kappa * (1.0 - std::sqrt(tr)), 2);
        const double a = 0.45724 * alpha * pr / (tr * tr), b = 0.0778 * pr / tr;
        const double ul = cubic_excess(a, b, Root::kLiquid), uv = cubic_excess(a, b, Root::kVapour);
        const std::string at = "kappa " + std::to_string(kappa) + " Tr " + std::to_string(tr) + " Pr " +
                               std::to_string(pr);
        for (double u : {ul, uv}) {
          const double scale = u * u * u + std::fabs(4 * b - 1) * u * u + (a + 2 * b * b + 4 * b) * u + 2 * b * b;
          ASSERT_NEAR(g(u, a, b) / scale, 0.0, 1e-12) << at;
        }
        for (double f : {0.25, 0.5, 0.75, 0.999}) {
          EXPECT_LT(g(f * ul, a, b), 0.0) << at;
          EXPECT_GT(g(uv * (1.0 + 1e-3 + 4.0 * f), a, b), 0.0) << at;
        }
      }
}

// Zero entries, extreme temperatures and pressures, single components: every value finite, and
// the error code is 0 inside the accepted range (T >= 10 K, P > 0).
TEST(PropsRobustness, AcceptedInputsGiveFiniteValues) {
  const auto ids = load({"H2", "METHANE", "WATER", "NDECANE"});
  struct Case {
    double t, p;
    std::vector<double> x;
  };
  const Case cases[] = {
      {10.0, 1.0e5, {0.25, 0.25, 0.25, 0.25}},
      {10.0, 1.0e-3, {1, 0, 0, 0}},
      {300.0, 1.0e9, {0, 0, 1, 0}},
      {3000.0, 1.0e5, {0, 0, 0, 1}},
      {647.0, 2.2e7, {0, 0, 1, 0}},
      {300.0, 1.0e5, {0, 0.5, 0, 0.5}},
      {190.0, 4.6e6, {0, 1, 0, 0}},
      {500.0, 1.0e-2, {1, 1, 1, 1}},
      {300.0, 1.0e5, {-1, 2, 0, 0}},
  };
  for (const auto& c : cases)
    for (const char* ph : {"V", "L", "S"}) {
      const auto r = calprp(ids, c.t, c.p, {c.x}, {ph}, kAllNames);
      EXPECT_EQ(r.ierr, 0) << c.t << " K " << c.p << " Pa " << ph;
      for (double v : r.results) EXPECT_TRUE(std::isfinite(v)) << c.t << " K " << c.p << " Pa " << ph;
    }
}

TEST(PropsRobustness, ErrorCodesForRequestsThatCannotBeServed) {
  const auto ids = load({"METHANE", "PROPANE"});
  const std::vector<double> x = {0.5, 0.5};
  // A name the system does not offer: code 1, its value 0, the other names still served.
  auto r = calprp(ids, 300, 1e5, {x}, {"V"}, {"VMX", "ZMX", "HMX.DQ", "SMX"});
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.value(0, 1), 0.0);
  EXPECT_GT(r.value(0, 0), 0.0);
  EXPECT_NE(r.value(0, 3), 0.0);
  // Too short a result vector: code 2, positions stay inside it.
  r = calprp(ids, 300, 1e5, {x, x}, {"V", "L"}, {"VMX", "PHIMX"}, 4);
  EXPECT_EQ(r.ierr, 2);
  for (qr_int pos : r.positions) {
    EXPECT_GE(pos, 1);
    EXPECT_LE(pos, 4);
  }
  // An identifier that is not a loaded component: code 3, all values 0.
  r = calprp({1, 7}, 300, 1e5, {x}, {"V"}, {"VMX"});
  EXPECT_EQ(r.ierr, 3);
  EXPECT_EQ(r.value(0, 0), 0.0);
  // Temperature below 10 K or pressure not above 0: evaluated at the bound, code 5.
  for (double t : {5.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    r = calprp(ids, t, 1e5, {x}, {"L"}, {"VMX", "HMX"});
    EXPECT_EQ(r.ierr, 5);
    EXPECT_TRUE(std::isfinite(r.value(0, 0)) && r.value(0, 0) > 0.0);
  }
  r = calprp(ids, 300, 0.0, {x}, {"V"}, {"VMX"});
  EXPECT_EQ(r.ierr, 5);
  EXPECT_TRUE(std::isfinite(r.value(0, 0)));
  // An all-zero composition: equal fractions, code 6.
  r = calprp(ids, 300, 1e5, {{0.0, 0.0}}, {"V"}, {"VMX", "PHIMX.DN"});
  EXPECT_EQ(r.ierr, 6);
  for (double v : r.results) EXPECT_TRUE(std::isfinite(v));
  // A phase letter other than V, L and S: evaluated as a liquid, code 7.
  r = calprp(ids, 300, 1e5, {x}, {"Q"}, {"VMX"});
  EXPECT_EQ(r.ierr, 7);
}

// Two phases asked with one composition column passed: the second is never read from beyond it.
TEST(PropsRobustness, PhaseWithoutCompositionColumnIsNotReadBeyondTheColumns) {
  const auto ids = load({"METHANE", "PROPANE"});
  const double t = 300, p = 1e5;
  const std::vector<double> x = {0.5, 0.5};  // one column only
  const qr_int ncols = 1, nphases = 2, nc = 2, nn = 1, four = 4, one = 1, cap = 2;
  qr_int desc[6] = {1, 0, 0, 0, 1, 0}, pos[2] = {0, 0}, ierr = -1;
  double results[2] = {};
  const std::string names = pad32("VMX"), phases = pad32("V") + pad32("L");
  TFMAIN_CALPRP(&t, &p, x.data(), &ncols, &nc, ids.data(), desc, &four, &one, names.data(), &nn, phases.data(),
                &nphases, results, &cap, pos, &ierr, 32, 32);
  EXPECT_EQ(ierr, 6);
  EXPECT_GT(results[0], 0.0);
  EXPECT_TRUE(std::isfinite(results[1]) && results[1] > 0.0);
}

// Values are packed phase after phase, name after name, each name taking its documented count.
TEST(PropsRobustness, ResultLayoutIsPhaseAfterPhaseNameAfterName) {
  const auto ids = load({"METHANE", "PROPANE", "NBUTANE"});
  const std::vector<double> x = {0.2, 0.3, 0.5};
  const auto r = calprp(ids, 300, 1e5, {x, x}, {"V", "L"}, {"VMX", "PHIMX", "HMX.DN", "PHIMX.DN", "HMX.DT2"});
  ASSERT_EQ(r.ierr, 0);
  const std::vector<qr_int> expect = {1, 2, 5, 8, 17, 18, 19, 22, 25, 34};
  EXPECT_EQ(r.positions, expect);
  // The same value asked alone is the same number.
  const auto alone = calprp(ids, 300, 1e5, {x}, {"L"}, {"PHIMX.DN"});
  for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(r.value(1, 3, k), alone.value(0, 0, k));
}

// The phase is identified by its position in the request: two liquids are two answers.
TEST(PropsRobustness, TwoLiquidPhasesAnsweredByPosition) {
  const auto ids = load({"WATER", "NHEXANE"});
  const auto r = calprp(ids, 300, 1e5, {{0.999, 0.001}, {0.001, 0.999}}, {"L", "L"}, {"VMX", "PHIMX"});
  ASSERT_EQ(r.ierr, 0);
  EXPECT_LT(r.value(0, 0), 0.03);                 // water-rich liquid, about 0.018 m3/kmol (PR: larger)
  EXPECT_GT(r.value(1, 0), 0.1);                  // hexane-rich liquid, about 0.13 m3/kmol
  EXPECT_GT(r.value(1, 1, 0), r.value(0, 1, 0));  // water is far from ideal in hexane
}

}  // namespace
}  // namespace qrorb::test
