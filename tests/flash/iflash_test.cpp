// The isothermal initialisation flash on its own: the extended vapour fraction on both sides of
// the two-phase range, light and heavy components, free water, the stage efficiency.
#include <cmath>
#include <numeric>

#include "flash/flash_init_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

constexpr double kIflashAtm = 1.01325;

class IsothermalFlash : public FlashInitFixture {};

TEST_F(IsothermalFlash, ExtendedVapourFractionOutsideTheTwoPhaseRange) {
  components(kBenzeneToluene);
  const std::vector<double> z = {0.5, 0.5};
  struct Case {
    const char* what;
    double t;
    bool superheated;
  };
  for (const Case& c : {Case{"subcooled", 300.0, false}, Case{"superheated", 450.0, true}}) {
    SCOPED_TRACE(c.what);
    const auto r = iflash(z, c.t, kIflashAtm);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.wfrac, 0.0);
    EXPECT_EQ(r.mvapf, 1.0);
    const double sx = r.x[0] + r.x[1], sy = r.y[0] + r.y[1];
    if (c.superheated) {
      // The vapour is the feed; the liquid in equilibrium with it sums below 1.
      EXPECT_EQ(r.y, z);
      for (int i : {0, 1}) EXPECT_NEAR(r.x[i], z[i] / r.k[i], 1e-15);
      EXPECT_GT(r.vfrac, 1.0);
      EXPECT_DOUBLE_EQ(r.vfrac, 2.0 - sx);
    } else {
      EXPECT_EQ(r.x, z);
      for (int i : {0, 1}) EXPECT_NEAR(r.y[i], r.k[i] * z[i], 1e-15);
      EXPECT_LT(r.vfrac, 0.0);
      EXPECT_DOUBLE_EQ(r.vfrac, -1.0 + sy);
    }
  }
}

TEST_F(IsothermalFlash, LightAndHeavyComponentsStayInTheirPhase) {
  components(kGas);
  opt_.set(THERMO_OPT_DIST_FIRST, 2);  // nitrogen light
  opt_.set(THERMO_OPT_DIST_LAST, 4);   // n-butane heavy
  for (int w : {23, 24, 25}) opt_.set(w, 0);
  const Options before = opt_;
  const auto r = iflash(kGasFeed, 230.0, 30.0);
  ASSERT_EQ(r.ierr, 0) << messages();
  EXPECT_EQ(opt_.w, before.w);  // the fixed-K stage works on a private copy
  ASSERT_GT(r.vfrac, 0.0);
  ASSERT_LT(r.vfrac, 1.0);
  EXPECT_EQ(r.x[0], 0.0);
  EXPECT_NEAR(r.y[0], kGasFeed[0] / r.vfrac, 1e-12);
  EXPECT_EQ(r.y[4], 0.0);
  EXPECT_NEAR(r.x[4], kGasFeed[4] / (1.0 - r.vfrac), 1e-12);
  // Every component balances at the split.
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(r.vfrac * r.y[i] + (1.0 - r.vfrac) * r.x[i], kGasFeed[i], 1e-5) << i;
}

TEST_F(IsothermalFlash, StageEfficiency) {
  components(kBenzeneToluene);
  const std::vector<double> z = {0.5, 0.5};
  const auto one = iflash(z, 368.0, kIflashAtm, 1.0);
  // An efficiency of 0 or below means 1.
  for (double eff : {0.0, -2.0}) {
    const auto r = iflash(z, 368.0, kIflashAtm, eff);
    EXPECT_EQ(r.vfrac, one.vfrac);
    EXPECT_EQ(r.x, one.x);
  }
  const auto half = iflash(z, 368.0, kIflashAtm, 0.5);
  EXPECT_EQ(half.ierr, 0);
  // The K-values returned are those of the last property call, made after the split was formed.
  for (int i : {0, 1}) EXPECT_NEAR(half.y[i], (0.5 * half.k[i] + 0.5) * half.x[i], 1e-5);
  EXPECT_NEAR(half.vfrac * half.y[0] + (1 - half.vfrac) * half.x[0], 0.5, 1e-5);
  EXPECT_NE(half.vfrac, one.vfrac);
}

// A vapour of light hydrocarbons holding more water than it can carry at the flash's state: the
// property system's K-values at the feed's composition put the water on the vapour side (or give
// 1 for every component), yet the water condenses into a liquid of nearly pure water. The split
// must be that one, its phases in equilibrium by the K-values the property system gives at them.
TEST_F(IsothermalFlash, WaterCondensesOutOfAHydrocarbonVapour) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<double> z;
    double t, p;  // K, bar
  };
  const Case cases[] = {
      // 240 F and 100 psia: water saturates at 25 psia there, the feed holds it at 43 psia.
      {"propane and butane", {"PROPANE", "NBUTANE", "WATER"}, {0.285, 0.285, 0.43}, 388.7056, 6.894757},
      // 400 K and 2 MPa: water saturates at 2.5 bar, the feed holds it at 5 bar.
      {"methane to propane", {"METHANE", "ETHANE", "PROPANE", "WATER"}, {0.25, 0.25, 0.25, 0.25}, 400.0, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    components(c.names);
    const std::size_t n = c.z.size(), w = n - 1;
    const auto r = iflash(c.z, c.t, c.p);
    ASSERT_EQ(r.ierr, 0) << messages();
    ASSERT_GT(r.vfrac, 0.0);
    ASSERT_LT(r.vfrac, 1.0);
    EXPECT_GT(r.x[w], 0.99);  // the liquid is the water
    const auto k = thermo(opt_, 0, ids_, r.x, r.y, c.t, c.p);
    ASSERT_EQ(k.ierr, 0);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_NEAR(r.vfrac * r.y[i] + (1.0 - r.vfrac) * r.x[i], c.z[i], 1e-5) << i;
      EXPECT_NEAR(r.y[i] / (k.k[i] * r.x[i]), 1.0, 1e-3) << i;
    }
  }
}

// The same kind of gas a little above its dew point: the property system has one root for the
// feed's composition (every K-value 1 there), yet the gas would condense nearly pure water first.
// The answer is the vapour with that liquid: K-values settled at it (a fresh property call at the
// returned phases gives them again), its fractions summing below 1 and the extended fraction
// above 1 by as much.
TEST_F(IsothermalFlash, VapourAboveItsDewPointCarriesTheLiquidItWouldForm) {
  components({"METHANE", "ETHANE", "WATER"});
  const std::vector<double> z = {0.35, 0.22, 0.43};
  const double t = 410.928, p = 4.5505;  // 280 F and 66 psia: dew point some 247 F
  const auto r = iflash(z, t, p);
  ASSERT_EQ(r.ierr, 0) << messages();
  EXPECT_EQ(r.y, z);
  EXPECT_GT(r.x[2], 0.5);  // water, as a fraction summing below 1
  const double sx = r.x[0] + r.x[1] + r.x[2];
  EXPECT_LT(sx, 1.0);
  EXPECT_DOUBLE_EQ(r.vfrac, 2.0 - sx);
  const auto k = thermo(opt_, 0, ids_, r.x, r.y, t, p);
  ASSERT_EQ(k.ierr, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(k.k[i] / r.k[i], 1.0, 1e-6) << i;
    EXPECT_NEAR(r.x[i] * r.k[i], z[i], 1e-12) << i;
  }
}

// Methane, ethane and propane with a quarter of water at 25 bar, from just below water's dew
// point down to some 335 K: a vapour beside free water. The property system has one root for the
// feed's composition (every K-value 1), so inside the two-phase range the split function is flat
// at minus the vapour's water (-Kw); its zero lies past the hydrocarbons' vapour fraction, near
// mvapf + Kw. A flat function's fixed step that ignored the function's sign walked the fraction
// down to 0 and back, 100 iterations twice, and the flash ended in its non-convergence box.
TEST_F(IsothermalFlash, VapourBesideFreeWaterOfOneRootAtTheFeed) {
  components({"METHANE", "ETHANE", "PROPANE", "WATER"});
  const std::vector<double> z = {0.25, 0.25, 0.25, 0.25};
  const double p = 25.0;
  const qr_int w = 4;
  for (const double t : {340.0, 380.0, 425.0}) {
    SCOPED_TRACE(t);
    const auto r = iflash(z, t, p, 1.0, w);
    ASSERT_EQ(r.ierr, 0) << messages();
    EXPECT_EQ(messages(), "");
    // The vapour holds water at its vapour pressure over the pressure: water alone's K-value.
    const auto water = thermo(opt_, 0, {ids_[3]}, {1.0}, {1.0}, t, p);
    ASSERT_EQ(water.ierr, 0);
    const double kw = water.k[0];
    EXPECT_NEAR(r.y[3], kw, 1e-12);
    EXPECT_NEAR(r.mvapf, (1.0 - z[3]) / (1.0 - kw), 1e-12);
    // No hydrocarbon liquid: the extended fraction past the hydrocarbons' vapour fraction, by
    // about the vapour's water (1 less the sum of the liquid it would form, whose K-values at its
    // trial composition lie within 0.01 of 1).
    EXPECT_GT(r.vfrac, r.mvapf);
    EXPECT_NEAR(r.vfrac, r.mvapf + kw, 1e-3);
    EXPECT_GT(r.wfrac, 0.0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.mvapf * r.y[i], z[i], 1e-12) << i;
    EXPECT_NEAR(r.mvapf * r.y[3] + r.wfrac, z[3], 1e-12);
  }
}

// Hexane, heptane and water at 100 F and 50 psia, twenty times the hydrocarbons' bubble
// pressure: two liquids, which a split of a vapour and a liquid cannot hold. The liquids' split
// lowers the Gibbs energy, but no vapour forms: the answer is the liquid, not the hydrocarbons
// placed on the vapour's root beside liquid water (a vapour far above its dew pressure, its
// hydrocarbons' fugacity coefficients in the water some 1e9).
TEST_F(IsothermalFlash, TwoLiquidsOfHydrocarbonsAndWaterFormNoVapour) {
  components({"NHEXANE", "NHEPTANE", "WATER"});
  const std::vector<double> z = {0.35, 0.22, 0.43};
  const auto r = iflash(z, 310.9278, 3.447379);
  ASSERT_EQ(r.ierr, 0) << messages();
  EXPECT_LE(r.vfrac, 0.0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.x[i], z[i], 1e-9) << i;
}

// A feed just inside its bubble or dew pressure splits, one just outside does not: bracketed at
// either pressure, the vapour fraction reaches its bound (0 at the bubble pressure, 1 at the dew
// pressure) with the pressure, no split hidden next to the boundary and none made up past it.
TEST_F(IsothermalFlash, VapourFractionGoesToItsBoundsAtTheBubbleAndDewPressures) {
  components({"NHEXANE", "NHEPTANE"});
  const std::vector<double> z = {0.6, 0.4};
  const double t = 310.9278;
  struct Edge {
    const char* name;
    double bound;  // the fraction at the boundary: 0 at the bubble pressure, 1 at the dew pressure
  };
  for (const Edge e : {Edge{"bubble", 0.0}, Edge{"dew", 1.0}}) {
    SCOPED_TRACE(e.name);
    // Inside: a split between the bounds; outside: one phase on the bound's side.
    const auto inside = [&](double p) {
      const auto r = iflash(z, t, p);
      EXPECT_EQ(r.ierr, 0) << messages();
      return r.vfrac > 0.0 && r.vfrac < 1.0;
    };
    double lo = 0.01, hi = 3.447379;  // a vapour at 0.01 bar, a liquid at 50 psia
    const double p_in = 0.22;  // between Raoult's dew and bubble pressures, 0.19 and 0.25 bar
    ASSERT_TRUE(inside(p_in)) << "a split at " << p_in << " bar";
    if (e.bound == 0.0) lo = p_in; else hi = p_in;
    for (int i = 0; i < 60 && hi - lo > 1e-7 * hi; ++i) {
      const double mid = 0.5 * (lo + hi);
      const bool in = inside(mid);
      if ((e.bound == 0.0) == in) lo = mid; else hi = mid;
    }
    const double p = e.bound == 0.0 ? lo : hi;
    const auto r = iflash(z, t, p);
    ASSERT_GT(r.vfrac, 0.0);
    ASSERT_LT(r.vfrac, 1.0);
    EXPECT_NEAR(r.vfrac, e.bound, 1e-3) << "at " << p << " bar";
  }
}

std::vector<std::string> iflash_gas_and_water() {
  auto names = kGas;
  names.push_back("WATER");
  return names;
}
std::vector<double> iflash_wet_feed(double zw) {
  std::vector<double> z;
  for (double v : kGasFeed) z.push_back(v * (1.0 - zw));
  z.push_back(zw);
  return z;
}

TEST_F(IsothermalFlash, FreeWaterCases) {
  components(iflash_gas_and_water());
  const qr_int w = 6;
  struct Case {
    const char* what;
    double zw, t;
    qr_int method;  // word 27: 3 dissolves water in the hydrocarbon liquid
  };
  const Case cases[] = {{"free water", 0.05, 230.0, 0},
                        {"dissolved water", 0.05, 230.0, 3},
                        {"below saturation", 1e-6, 300.0, 0},
                        {"no water", 0.0, 230.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opt_.set(THERMO_OPT_WATER_K_METHOD, c.method);
    const auto z = iflash_wet_feed(c.zw);
    const auto r = iflash(z, c.t, 30.0, 1.0, w);
    EXPECT_EQ(r.ierr, 0) << messages();
    if (c.zw == 0.0) {
      // Water in the distributing range without any in the feed.
      EXPECT_EQ(r.wfrac, -1.0);
      EXPECT_EQ(r.y[5], 0.0);
      EXPECT_EQ(r.mvapf, 1.0);
      continue;
    }
    if (c.zw < 1e-3) {
      // Less water than the vapour can hold: no free water, a negative fraction telling how far.
      EXPECT_EQ(r.mvapf, 1.0);
      EXPECT_LT(r.wfrac, 0.0);
      EXPECT_GT(r.wfrac, -1.0);
      continue;
    }
    ASSERT_GT(r.wfrac, 0.0);
    ASSERT_GT(r.vfrac, 0.0);
    ASSERT_LT(r.vfrac, r.mvapf);
    // The water balance closes over vapour, hydrocarbon liquid and free water.
    const double wx = c.method == 3 ? r.x[5] : 0.0;
    EXPECT_NEAR(r.vfrac * r.y[5] + (1.0 - r.vfrac - r.wfrac) * wx + r.wfrac, c.zw, 1e-6);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_NEAR(r.vfrac * r.y[i] + (1.0 - r.vfrac - r.wfrac) * r.x[i], z[i], 1e-5) << i;
    if (c.method == 3) {
      EXPECT_GT(r.x[5], 0.0);
    } else {
      EXPECT_EQ(r.x[5], 0.0);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
