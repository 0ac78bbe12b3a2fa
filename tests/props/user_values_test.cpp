// The user-property library's values: single properties against hand values at a state near the
// ideal gas, their partial derivatives against central differences of the library itself, the
// layouts of the set kinds, and the host setting that withholds derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "props/props_call.h"
#include "qrorb/host.hpp"

namespace qrorb::test {
namespace {

constexpr double kR = 8314.462618;  // J/kmol K

// A property name in the library's two words of four characters: "RHOMX" is "RHOM" and "X".
std::string two_words(const std::string& name) {
  return name.size() <= 4 ? name : name.substr(0, 4) + "    " + name.substr(4);
}

// Ideal-gas heat capacity, J/kmol K, from the polynomial coefficients of the component table
// (J/mol K): methane and ethane.
double cp_ideal(const double (&c)[4], double t) { return 1000.0 * (c[0] + t * (c[1] + t * (c[2] + t * c[3]))); }
constexpr double kMethaneCp[4] = {19.25, 5.213e-2, 1.197e-5, -1.132e-8};
constexpr double kEthaneCp[4] = {5.409, 1.781e-1, -6.938e-5, 8.713e-9};
constexpr double kMethaneMw = 16.043, kEthaneMw = 30.070;

// At 1 kPa and 300 K the vapour is an ideal gas to a few parts in 1e5.
TEST(UserPropertyValues, VapourNearTheIdealGas) {
  const auto ids = load({"METHANE", "ETHANE"});
  const double t = 300.0, p = 1000.0, flow = 7.5;
  const std::vector<double> x = {0.25, 0.75};
  const double mw = 0.25 * kMethaneMw + 0.75 * kEthaneMw;
  struct Case {
    const char* name;
    double expected;
  };
  const Case cases[] = {
      {"VMX", kR * t / p},
      {"RHOMX", mw * p / (kR * t)},
      {"MWMX", mw},
      {"CPMX", 0.25 * cp_ideal(kMethaneCp, t) + 0.75 * cp_ideal(kEthaneCp, t)},
      {"CVMX", 0.25 * cp_ideal(kMethaneCp, t) + 0.75 * cp_ideal(kEthaneCp, t) - kR},
      {"MOLEFLOW", flow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserValues u = user_values(ids, t, p, x, 1, two_words(c.name), 1, flow);
    EXPECT_EQ(u.errors, 0);
    EXPECT_NEAR(u.vals[0], c.expected, 2e-4 * std::abs(c.expected));
  }
}

// Every derivative the library gives against central differences of its own values: by T, P,
// the flow and each unnormalised amount (the properties are of degree 0 in the amounts), for
// the vapour and the liquid.
TEST(UserPropertyValues, DerivativesAgainstCentralDifferences) {
  const auto ids = load({"BENZENE", "TOLUENE", "NHEXANE"});
  const std::vector<double> x = {0.2, 0.5, 0.3};
  struct Case {
    const char* name;
    qr_int phase;
    double t, p;
  };
  const Case cases[] = {
      {"VMX", 2, 320, 2e5},
      {"VMX", 1, 450, 1e5},
      {"HMX", 2, 320, 2e5},
      {"HMX", 1, 450, 1e5},
      {"CPMX", 2, 320, 2e5},
      {"CPMX", 1, 450, 1e5},
      {"RHOMX", 2, 320, 2e5},
      {"RHOMX", 1, 450, 1e5},
      {"MWMX", 2, 320, 2e5},
      {"CVMX", 1, 450, 1e5},
      // Two phases at 365 K and 1 atm: the fractions of the flash.
      {"VFRAC", 2, 365, 101325},
      {"LFRAC", 2, 365, 101325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.phase == 1 ? " vapour" : " liquid"));
    const UserValues u = user_values(ids, c.t, c.p, x, c.phase, two_words(c.name), 1, 3.0);
    ASSERT_EQ(u.errors, 0);
    auto at = [&](double t, double p, const std::vector<double>& n, double f) {
      return user_values(ids, t, p, n, c.phase, two_words(c.name), 1, f).vals[0];
    };
    auto check = [&](double analytic, double up, double down, double h) {
      const double fd = (up - down) / (2 * h);
      EXPECT_NEAR(analytic, fd, 1e-5 * (std::abs(fd) + 1e-3 * std::abs(u.vals[0])));
    };
    // The fractions bend sharply with temperature: a small step keeps the differences' own error
    // below the tolerance (the flash converges far below it).
    const bool fraction = std::string(c.name).find("FRAC") != std::string::npos;
    if (fraction) {  // inside the two-phase region
      EXPECT_GT(u.vals[0], 0.05);
      EXPECT_LT(u.vals[0], 0.95);
    }
    const double ht = (fraction ? 1e-5 : 1e-3) * c.t, hp = 1e-4 * c.p, hn = 1e-5;
    check(u.dvdt[0], at(c.t + ht, c.p, x, 3.0), at(c.t - ht, c.p, x, 3.0), ht);
    check(u.dvdp[0], at(c.t, c.p + hp, x, 3.0), at(c.t, c.p - hp, x, 3.0), hp);
    EXPECT_EQ(u.dvdf[0], 0.0);
    for (std::size_t j = 0; j < x.size(); ++j) {
      SCOPED_TRACE("amount " + std::to_string(j));
      std::vector<double> up = x, down = x;
      up[j] += hn, down[j] -= hn;
      check(u.dvdx[j], at(c.t, c.p, up, 3.0), at(c.t, c.p, down, 3.0), hn);
    }
  }
  const UserValues flow = user_values(ids, 320, 2e5, x, 2, two_words("MOLEFLOW"), 1, 3.0);
  EXPECT_EQ(flow.vals[0], 3.0);
  EXPECT_EQ(flow.dvdf[0], 1.0);
  EXPECT_EQ(flow.dvdx, std::vector<double>(3, 0.0));
}

// The set kinds of the library's set file: properties side by side in their own phases, a
// curve over the set's temperatures after the points themselves, and one value per component
// (each component alone, so no composition derivative).
TEST(UserPropertyValues, SetLayouts) {
  const auto ids = load({"TOLUENE", "NHEXANE", "BENZENE"});
  const std::vector<double> x = {0.3, 0.3, 0.4};
  const double t = 310, p = 3e5;
  auto single = [&](const char* name, double tt, const std::vector<qr_int>& i, const std::vector<double>& n) {
    return user_values(i, tt, p, n, 2, two_words(name)).vals[0];
  };
  const UserValues liq = user_values(ids, t, p, x, 2, "LIQPROPS", 2);
  EXPECT_EQ(liq.errors, 0);
  EXPECT_DOUBLE_EQ(liq.vals[0], single("RHOMX", t, ids, x));
  EXPECT_DOUBLE_EQ(liq.vals[1], single("CPMX", t, ids, x));

  const UserValues vap = user_values(ids, 500, 1e5, x, 2, "VAPCP", 1);
  EXPECT_DOUBLE_EQ(vap.vals[0], user_values(ids, 500, 1e5, x, 1, "CPMX").vals[0]);  // phase code 1

  const UserValues curve = user_values(ids, t, p, x, 2, "CPCURVE", 6);
  EXPECT_EQ(curve.errors, 0);
  for (int i = 0; i < 3; ++i) {
    const double ti = 300.0 + 20.0 * i;
    EXPECT_EQ(curve.vals[static_cast<std::size_t>(i)], ti);
    EXPECT_DOUBLE_EQ(curve.vals[static_cast<std::size_t>(3 + i)], single("CPMX", ti, ids, x));
    EXPECT_EQ(curve.dvdt[static_cast<std::size_t>(3 + i)], 0.0);  // at the set's own temperature
  }
  // Composition derivatives of value v run L = 3 values apart.
  const UserValues one = user_values(ids, 300, p, x, 2, "CPMX");
  for (std::size_t m = 0; m < 3; ++m) EXPECT_DOUBLE_EQ(curve.dvdx[3 + m * 3], one.dvdx[m]);

  const UserValues comp = user_values(ids, t, p, x, 2, "COMPVOL", 3);
  EXPECT_EQ(comp.errors, 0);
  for (std::size_t o = 0; o < 3; ++o) {
    EXPECT_DOUBLE_EQ(comp.vals[o], single("VMX", t, {ids[o]}, {1.0}));
    for (std::size_t m = 0; m < 3; ++m) EXPECT_EQ(comp.dvdx[o + 3 * m], 0.0);
  }
  // A listed set reads its entries from the list it is handed: toluene (1) and benzene (3).
  const UserValues split = user_values(ids, t, p, x, 2, "SPLITCP", 2, 1, {3, 1});
  EXPECT_DOUBLE_EQ(split.vals[0], user_values({3}, t, p, {1.0}, 1, "CPMX").vals[0]);
  EXPECT_DOUBLE_EQ(split.vals[1], user_values({1}, t, p, {1.0}, 1, "CPMX").vals[0]);
}

// The phase fractions: on the tie line of a binary the vapour fraction is linear in the feed
// (the phases' compositions do not move), rising with the lighter component; the liquid fraction
// is its complement; a subcooled liquid and a superheated vapour are one phase without slopes.
TEST(UserPropertyValues, PhaseFractionsOfTheFlash) {
  const auto ids = load({"BENZENE", "TOLUENE"});
  const double p = 101325;
  auto fraction = [&](const char* name, double z1, double tt = 370) {
    return user_values(ids, tt, p, {z1, 1 - z1}, 2, two_words(name));
  };
  const double b4 = fraction("VFRAC", 0.44).vals[0], b5 = fraction("VFRAC", 0.48).vals[0],
               b6 = fraction("VFRAC", 0.52).vals[0];
  EXPECT_GT(b4, 0.0);
  EXPECT_LT(b6, 1.0);
  EXPECT_GT(b6, b5);
  EXPECT_NEAR(b5, 0.5 * (b4 + b6), 1e-9);
  EXPECT_NEAR(fraction("LFRAC", 0.48).vals[0], 1 - b5, 1e-14);
  for (const auto& [tt, expected] : {std::pair{300.0, 0.0}, std::pair{450.0, 1.0}}) {
    const UserValues u = fraction("VFRAC", 0.5, tt);
    EXPECT_EQ(u.errors, 0);
    EXPECT_EQ(u.vals[0], expected) << tt;
    EXPECT_EQ(u.dvdt[0], 0.0);
    EXPECT_EQ(u.dvdx, std::vector<double>(2, 0.0));
  }
}

// Bits of USER_PROPERTY_WITHHOLD (1 T, 2 P, 4 composition, 8 flow) leave those arrays as they
// were; the others are written.
TEST(UserPropertyValues, HostSettingWithholdsDerivatives) {
  const auto ids = load({"BENZENE", "TOLUENE"});
  host::set_int("USER_PROPERTY_WITHHOLD", 1 | 4);
  const UserValues u = user_values(ids, 320, 2e5, {0.5, 0.5}, 2, "VMX");
  host::set_int("USER_PROPERTY_WITHHOLD", 0);
  EXPECT_EQ(u.errors, 0);
  EXPECT_EQ(u.dvdt[0], -1.0);
  EXPECT_EQ(u.dvdx, std::vector<double>(2, -1.0));
  EXPECT_NE(u.dvdp[0], -1.0);
  EXPECT_EQ(u.dvdf[0], 0.0);
  EXPECT_NE(user_values(ids, 320, 2e5, {0.5, 0.5}, 2, "VMX").dvdt[0], -1.0);  // the setting cleared
}

// Names the library cannot evaluate on one phase, an unknown component and an unknown set
// count one error each and leave zeros.
TEST(UserPropertyValues, FailuresCountedWithZeros) {
  const auto ids = load({"BENZENE", "TOLUENE"});
  struct Case {
    const char* what;
    std::vector<qr_int> ids;
    std::string name;
  };
  const Case cases[] = {
      {"solid fraction", ids, two_words("SFRAC")},
      {"distillation point", ids, two_words("D1160T")},
      {"unknown name", ids, "NOSUCHNAME"},
      {"component not loaded", {1, 9}, "VMX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UserValues u = user_values(c.ids, 320, 2e5, {0.5, 0.5}, 2, c.name);
    EXPECT_EQ(u.errors, 1);
    EXPECT_EQ(u.vals[0], 0.0);
  }
}

}  // namespace
}  // namespace qrorb::test
