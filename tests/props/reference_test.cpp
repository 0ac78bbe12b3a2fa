// The property system against published values.
#include <gtest/gtest.h>

#include <cmath>

#include "props/databank.h"
#include "props_call.h"

namespace qrorb::test {
namespace {

constexpr double kAtm = 101325.0;
constexpr double kReferenceR = 8314.39;

// ln phi(L) - ln phi(V) and whether the two roots differ, for a pure component.
struct Split {
  double f;
  bool two_roots;
};
Split phi_split(double t, double p) {
  const auto r = calprp({1}, t, p, {{1.0}, {1.0}}, {"L", "V"}, {"PHIMX", "VMX"});
  EXPECT_EQ(r.ierr, 0);
  return {std::log(r.value(0, 0)) - std::log(r.value(1, 0)), std::fabs(r.value(0, 1) - r.value(1, 1)) > 1e-9};
}

// Saturation temperature at pressure p: scanning up from 0.4 Tc for a change of sign of the
// fugacity balance while both roots exist, then bisection.
double saturation_t(double tc, double p) {
  double lo = 0.0, hi = 0.0;
  for (double t = 0.4 * tc; t < tc; t += 0.002 * tc) {
    const Split s = phi_split(t, p);
    if (!s.two_roots) {
      if (lo > 0.0) break;
      continue;
    }
    if (s.f < 0.0)
      lo = t;
    else if (lo > 0.0) {
      hi = t;
      break;
    }
  }
  EXPECT_GT(lo, 0.0);
  EXPECT_GT(hi, lo);
  for (int it = 0; it < 50 && hi > lo; ++it) {
    const double mid = 0.5 * (lo + hi);
    const Split s = phi_split(mid, p);
    if (s.two_roots && s.f < 0.0)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(PropsReference, NormalBoilingPointsOfHydrocarbonsWithinTwoPercent) {
  struct Case {
    const char* id;
    double tb, tc;  // tabulated K
  };
  const Case cases[] = {{"METHANE", 111.66, 190.56}, {"ETHANE", 184.55, 305.32},   {"PROPANE", 231.02, 369.83},
                        {"NBUTANE", 272.66, 425.12}, {"IBUTANE", 261.34, 407.8},   {"NPENTANE", 309.22, 469.7},
                        {"NHEXANE", 341.88, 507.6},  {"NHEPTANE", 371.57, 540.2},  {"NOCTANE", 398.82, 568.7},
                        {"NDECANE", 447.30, 617.7},  {"ETHYLENE", 169.42, 282.34}, {"PROPYLEN", 225.46, 364.9},
                        {"BENZENE", 353.24, 562.05}, {"TOLUENE", 383.79, 591.75},  {"PXYLENE", 411.53, 616.2},
                        {"CYCLOHEX", 353.93, 553.5}};
  for (const auto& c : cases) {
    load({c.id});
    const double tsat = saturation_t(c.tc, kAtm);
    EXPECT_NEAR(tsat / c.tb, 1.0, 0.02) << c.id << " Tsat " << tsat;
  }
}

// Compressibility factors of the pure gases, rounded from the reference equations of state
// (methane: Setzmann and Wagner 1991; nitrogen: Span et al. 2000). Peng-Robinson is expected
// within about half a percent at 1 MPa and a few percent at 5 to 10 MPa.
TEST(PropsReference, CompressibilityOfMethaneAndNitrogen) {
  struct Case {
    const char* id;
    double t, p_mpa, z, rel_tol;
  };
  const Case cases[] = {
      {"METHANE", 300.0, 1.0, 0.9832, 0.006}, {"METHANE", 300.0, 10.0, 0.857, 0.035},
      {"METHANE", 250.0, 5.0, 0.822, 0.035},  {"NITROGEN", 300.0, 1.0, 0.9983, 0.006},
      {"NITROGEN", 300.0, 10.0, 1.005, 0.03},
  };
  for (const auto& c : cases) {
    load({c.id});
    const double p = c.p_mpa * 1e6;
    const auto r = calprp({1}, c.t, p, {{1.0}}, {"V"}, {"VMX"});
    const double z = p * r.value(0, 0) / (kReferenceR * c.t);
    EXPECT_NEAR(z / c.z, 1.0, c.rel_tol) << c.id << " " << c.t << " K " << c.p_mpa << " MPa: Z " << z;
  }
}

TEST(PropsReference, IdealGasLimitAtLowPressure) {
  const auto ids = load({"METHANE", "WATER", "NHEPTANE"});
  const std::vector<double> x = {0.5, 0.3, 0.2};
  const double t = 450.0, p = 1.0;
  const auto r = calprp(ids, t, p, {x}, {"V"}, {"VMX", "HMX", "SMX", "PHIMX"});
  ASSERT_EQ(r.ierr, 0);
  EXPECT_NEAR(p * r.value(0, 0) / (kReferenceR * t), 1.0, 1e-6);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.value(0, 3, i), 1.0, 1e-6);
  // Enthalpy and entropy equal those of the ideal-gas mixture.
  double h = 0, s = 0, dummy = 0;
  const qr_int n = 3, zero = 0, on = 1;
  qr_int status = 9;
  TFCORE_IDLGAS(&t, x.data(), &n, ids.data(), &zero, &on, &zero, &zero, &zero, &zero, &on, &on, &dummy, &dummy,
                &dummy, &dummy, &h, &s, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(r.value(0, 1), h, 1e-6 * std::fabs(h) + 1.0);
  EXPECT_NEAR(r.value(0, 2), s - kReferenceR * std::log(p / kAtm), 1e-3);
  // Cp of the mixture is the mole-fraction average of the ideal-gas heat capacities.
  double cp[3] = {};
  TFCORE_IDLGAS(&t, x.data(), &n, ids.data(), &zero, &on, &zero, &zero, &zero, &on, &zero, &zero, &dummy, &dummy,
                &dummy, cp, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &status);
  const auto c = calprp(ids, t, p, {x}, {"V"}, {"HMX.DT"});
  EXPECT_NEAR(c.value(0, 0) / (x[0] * cp[0] + x[1] * cp[1] + x[2] * cp[2]), 1.0, 1e-7);
}

// Enthalpies on the formation basis give the heat of reaction: CH4 + 2 O2 -> CO2 + 2 H2O (gas)
// releases 802.3 kJ/mol at 298.15 K; at 1000 K the tabulated value is about -800.6 kJ/mol.
TEST(PropsReference, HeatOfCombustionOfMethaneFromEnthalpies) {
  const auto ids = load({"METHANE", "O2", "CO2", "WATER"});
  const double nu[4] = {-1, -2, 1, 2};
  for (double t : {298.15, 1000.0}) {
    double h[4] = {}, g[4] = {}, dummy = 0;
    const qr_int n = 4, zero = 0, on = 1;
    qr_int status = 0;
    const double x[4] = {0.25, 0.25, 0.25, 0.25};
    TFCORE_IDLGAS(&t, x, &n, ids.data(), &zero, &on, &on, &zero, &on, &zero, &zero, &zero, h, &dummy, g, &dummy,
                  &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &status);
    double dh = 0, dg = 0;
    for (int i = 0; i < 4; ++i) {
      dh += nu[i] * h[i];
      dg += nu[i] * g[i];
    }
    if (t == 298.15) {
      EXPECT_NEAR(dh / 1e6, -802.3, 0.5);
      EXPECT_NEAR(dg / 1e6, -800.8, 0.5);  // from the Gibbs energies of formation
    } else {
      EXPECT_NEAR(dh / 1e6, -800.6, 3.0);
    }
  }
}

TEST(PropsReference, LiquidTransportAndSurfaceTensionOfHexaneNearTabulatedValues) {
  load({"NHEXANE"});
  const auto r = calprp({1}, 298.15, kAtm, {{1.0}}, {"L"}, {"MUMX", "KMX", "SIGMAMX", "VMX"});
  ASSERT_EQ(r.ierr, 0);
  EXPECT_NEAR(r.value(0, 0) / 0.300e-3, 1.0, 0.25);  // viscosity 0.30 mPa s
  EXPECT_NEAR(r.value(0, 1) / 0.120, 1.0, 0.25);     // conductivity 0.12 W/m K
  EXPECT_NEAR(r.value(0, 2) / 17.9e-3, 1.0, 0.10);   // surface tension 17.9 mN/m
  EXPECT_NEAR(r.value(0, 3) / 0.1313, 1.0, 0.20);    // molar volume 0.1313 m3/kmol (PR overestimates)
  const auto g = calprp({1}, 300.0, kAtm, {{1.0}}, {"V"}, {"MUMX", "KMX"});
  load({"N2"});
  const auto n2 = calprp({1}, 300.0, kAtm, {{1.0}}, {"V"}, {"MUMX", "KMX"});
  EXPECT_NEAR(n2.value(0, 0) / 17.9e-6, 1.0, 0.05);  // nitrogen 17.9 uPa s
  EXPECT_NEAR(n2.value(0, 1) / 0.0259, 1.0, 0.10);   // nitrogen 0.0259 W/m K
  EXPECT_GT(g.value(0, 0), 0.0);
}

// The unlike-pair attraction is the geometric mean sqrt(a_i a_j) (1 - k_ij), never negative,
// also where a component's alpha function has passed its minimum (n-decane above about
// 2300 K). Seen through second virial coefficients at low pressure, B = (Z - 1) R T / P:
// B_12 = (b_1 + b_2) / 2 - sqrt(a_1 a_2) / (R T) with a_i = R T (b_i - B_ii) and the
// co-volume b_i = 0.07780 R Tc_i / Pc_i.
TEST(PropsReference, CrossSecondVirialCoefficientFollowsTheGeometricMean) {
  const auto ids = load({"H2", "NDECANE"});
  const props::Component* h2 = props::find_component("H2");
  const props::Component* c10 = props::find_component("NDECANE");
  ASSERT_TRUE(h2 && c10);
  const double b[2] = {0.07780 * kReferenceR * h2->tc / h2->pc, 0.07780 * kReferenceR * c10->tc / c10->pc};
  for (double t : {400.0, 3000.0, 6000.0}) {
    const double p = 1.0;  // low enough that the third virial term is below 1e-6 of B
    auto second_virial = [&](const std::vector<double>& x) {
      const auto r = calprp(ids, t, p, {x}, {"V"}, {"VMX"});
      EXPECT_EQ(r.ierr, 0);
      return r.value(0, 0) - kReferenceR * t / p;  // (Z - 1) R T / P
    };
    const double b11 = second_virial({1.0, 0.0}), b22 = second_virial({0.0, 1.0});
    const double b12 = (second_virial({0.5, 0.5}) - 0.25 * b11 - 0.25 * b22) / 0.5;
    const double a1 = kReferenceR * t * (b[0] - b11), a2 = kReferenceR * t * (b[1] - b22);
    ASSERT_GT(a1, 0.0);
    ASSERT_GT(a2, 0.0);
    const double expect = 0.5 * (b[0] + b[1]) - std::sqrt(a1 * a2) / (kReferenceR * t);
    EXPECT_NEAR(b12, expect, 1e-4 * (std::fabs(expect) + b[1])) << t << " K";
  }
}

}  // namespace
}  // namespace qrorb::test
