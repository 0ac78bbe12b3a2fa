// The isothermal initialisation flash on its own: the extended vapour fraction on both sides of
// the two-phase range, light and heavy components, free water, the stage efficiency.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "flash/flash_init_fixture.h"
#include "flash/init_stability.h"
#include "kit/tp_flash.h"
#include "qrorb/option_words.h"
#include "thermo/option_words.h"

namespace qrorb::test {
namespace {

constexpr double kIflashAtm = 1.01325;

double iflash_kelvin(double fahrenheit) { return (fahrenheit + 459.67) / 1.8; }
double iflash_bar(double psia) { return psia * 0.0689475729316836; }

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

// Methane as the one light component beside 0.1 of free water, n-pentane in the list but not in
// the feed: the answer is the vapour, and the liquid it would form holds nothing, so the property
// call at it evaluates no liquid and leaves every K-value 0. The absent pentane's liquid fraction,
// its vapour's 0 over a K of 0, had been NaN, and the vapour fraction with it.
TEST_F(IsothermalFlash, VapourOfLightComponentsBesideFreeWaterHasFiniteFractions) {
  components({"METHANE", "NPENTANE", "WATER"});
  opt_.set(THERMO_OPT_DIST_FIRST, 2);  // methane light
  const std::vector<double> z = {0.9, 0.0, 0.1};
  const double states[][2] = {{0.0, 66.0}, {91.05, 300.0}, {212.0, 1450.0}, {300.0, 1000.0}};
  for (const auto& [f, psia] : states) {
    SCOPED_TRACE(testing::Message() << f << " F, " << psia << " psia");
    const auto r = iflash(z, iflash_kelvin(f), iflash_bar(psia), 1.0, 3);
    ASSERT_EQ(r.ierr, 0) << messages();
    EXPECT_EQ(r.x[1], 0.0);
    EXPECT_EQ(r.y[1], 0.0);
    EXPECT_NEAR(r.y[0], z[0] / r.mvapf, 1e-12);
    // No liquid to form: the fraction lies past the hydrocarbons' by the whole of a sum of 1.
    EXPECT_NEAR(r.vfrac, 1.0 + r.mvapf, 1e-12);
    EXPECT_TRUE(std::isfinite(r.wfrac)) << r.wfrac;
  }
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

// A feed of the named components at fractions z, f degrees Fahrenheit and psia, flashed with free
// water of component `water` (0: none).
struct FeedAt {
  const char* what;
  std::vector<std::string> names;
  std::vector<double> z;
  double f, psia;
  qr_int water;
};

// Feeds of one phase whose split had come back as the feed twice, reported as a split: at that
// answer both phases are one state and the split function vanishes at any fraction.
// - Propane, n-butane and n-pentane at 0 F and 100 psia (bubble pressure some 33 psia) have one
//   root at the feed, every K-value 1; the answer was a split of 0.98. The liquid's vapour lies on
//   a root of its own (propane 0.77 of it, tangent-plane distance 0.83): the answer is the liquid
//   with that vapour, its fraction 1 less that vapour's sum.
// - n-Hexane, n-heptane and water with the water free, at 129.4 psia from 80 to 120 F: no vapour
//   of the hydrocarbons has a root of its own there, and the vapour sat on the liquid's root (its
//   water at the free water's K moving its K-values off 1 by up to 1e-4) at a split of 0.58. The
//   answer is the liquid beside its free water at the vapour's boundary, 0.
TEST_F(IsothermalFlash, AFeedFoundTwiceOverIsOnePhase) {
  const std::vector<std::string> hhw = {"NHEXANE", "NHEPTANE", "WATER"};
  const std::vector<double> hhw_z = {0.35, 0.22, 0.43};
  const FeedAt cases[] = {{"propane to n-pentane", {"PROPANE", "NBUTANE", "NPENTANE"}, {0.3, 0.3, 0.4}, 0.0, 100.0, 0},
                        {"alkanes and free water at 80 F", hhw, hhw_z, 80.0, 129.4, 3},
                        {"alkanes and free water at 100 F", hhw, hhw_z, 100.0, 129.4, 3},
                        {"alkanes and free water at 120 F", hhw, hhw_z, 120.0, 129.4, 3}};
  for (const FeedAt& c : cases) {
    SCOPED_TRACE(c.what);
    components(c.names);
    const double t = iflash_kelvin(c.f), p = iflash_bar(c.psia);
    const auto r = iflash(c.z, t, p, 1.0, c.water);
    ASSERT_EQ(r.ierr, 0) << messages();
    EXPECT_EQ(messages(), "");
    const flashinit::StabilityCall call{opt_.data(), 0, nc(), ids_.data(), t, p};
    std::int64_t err = 0;
    if (c.water == 0) {
      // The liquid, and the vapour it would form on a root of its own at K-values that hold there.
      EXPECT_LT(r.vfrac, -0.5);
      EXPECT_EQ(r.x, c.z);
      const double sy = std::accumulate(r.y.begin(), r.y.end(), 0.0);
      EXPECT_NEAR(r.vfrac, -1.0 + sy, 1e-12);
      EXPECT_TRUE(flashinit::vapour_root_apart(call, flashinit::normalised(r.y), err));
      const auto k = thermo(opt_, 0, ids_, r.x, r.y, t, p);
      ASSERT_EQ(k.ierr, 0);
      for (std::size_t i = 0; i < c.z.size(); ++i) EXPECT_NEAR(r.y[i] / (k.k[i] * r.x[i]), 1.0, 1e-6) << i;
    } else {
      // The hydrocarbons' liquid beside all the water, free; no vapour.
      EXPECT_EQ(r.vfrac, 0.0);
      EXPECT_EQ(r.wfrac, c.z[2]);
      for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(r.x[i], c.z[i] / (1.0 - c.z[2]), 1e-12) << i;
      EXPECT_EQ(r.x[2], 0.0);
      // No vapour of the hydrocarbons has a root of its own there.
      EXPECT_FALSE(flashinit::incipient_vapour(call, {r.x[0], r.x[1], 0.0}, err));
    }
    EXPECT_EQ(err, 0);
  }
}

// Near those states feeds that split still split, their phases in equilibrium: the alkanes at
// 150 F and 100 psia and at 0 F and 10 psia; the hydrocarbons and free water at 129.4 psia and
// 285 F, a vapour beside both liquids.
TEST_F(IsothermalFlash, FeedsThatSplitNearThoseStatesStillSplit) {
  const FeedAt cases[] = {
      {"propane to n-pentane at 150 F", {"PROPANE", "NBUTANE", "NPENTANE"}, {0.3, 0.3, 0.4}, 150.0, 100.0, 0},
      {"propane to n-pentane at 10 psia", {"PROPANE", "NBUTANE", "NPENTANE"}, {0.3, 0.3, 0.4}, 0.0, 10.0, 0},
      {"alkanes and free water at 285 F", {"NHEXANE", "NHEPTANE", "WATER"}, {0.35, 0.22, 0.43}, 285.0, 129.4, 3}};
  for (const FeedAt& c : cases) {
    SCOPED_TRACE(c.what);
    components(c.names);
    const double t = iflash_kelvin(c.f), p = iflash_bar(c.psia);
    const auto r = iflash(c.z, t, p, 1.0, c.water);
    ASSERT_EQ(r.ierr, 0) << messages();
    ASSERT_GT(r.vfrac, 0.05);
    ASSERT_LT(r.vfrac, r.mvapf - 0.05);
    const std::size_t hydrocarbons = c.water == 0 ? c.z.size() : c.z.size() - 1;
    const double beta = c.water == 0 ? 0.0 : r.wfrac;
    if (c.water != 0) EXPECT_GT(beta, 0.05);
    const auto k = thermo(opt_, 0, ids_, r.x, r.y, t, p);
    ASSERT_EQ(k.ierr, 0);
    double apart = 0.0;
    for (std::size_t i = 0; i < hydrocarbons; ++i) {
      EXPECT_NEAR(r.vfrac * r.y[i] + (1.0 - r.vfrac - beta) * r.x[i], c.z[i], 1e-5) << i;
      EXPECT_NEAR(r.y[i] / (k.k[i] * r.x[i]), 1.0, 1e-3) << i;
      apart = std::max(apart, std::abs(std::log(r.y[i] / r.x[i])));
    }
    EXPECT_GT(apart, 0.5);  // the phases are not one state
  }
}

// Methane and n-pentane at states where the feed has one root (a liquid's) and the first property
// call gives every K-value 1. The split had come back at a vapour fraction near 1, its phases both
// on the liquid's root and near the feed, the K-values still creeping toward 1 when the split
// function met its tolerance (the restart from a trial liquid's K-values, near 1 against such a
// feed, crept back there). Each is a split of a methane-rich vapour and a pentane-rich liquid, its
// fraction that of the converged flash, its phases in equilibrium by the property system's K-values.
TEST_F(IsothermalFlash, MethaneAndPentaneSplitWhereTheFeedHasOneRoot) {
  components({"METHANE", "NPENTANE", "WATER"});
  struct Case {
    double methane, f, psia;
    double was;  // the fraction the flash had returned
  };
  const Case cases[] = {{0.6, 50.0, 350.0, 0.99956},
                        {0.7, 0.0, 600.0, 0.99971},
                        {0.5, 150.0, 875.0, 0.99993},
                        {0.5, 200.0, 1300.0, 0.99990},
                        {0.3, 250.0, 575.0, 0.99914},
                        {0.4, 175.0, 425.0, 0.99963}};
  std::vector<kit::Int> opt(opt_.w.begin(), opt_.w.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.methane << " methane at " << c.f << " F, " << c.psia << " psia (had been "
                                    << c.was << ")");
    const std::vector<double> z = {c.methane, 1.0 - c.methane, 0.0};
    const double t = iflash_kelvin(c.f), p = iflash_bar(c.psia);
    const auto r = iflash(z, t, p);
    ASSERT_EQ(r.ierr, 0) << messages();
    kit::Int err = 0;
    const auto converged = kit::tp_flash(opt, std::vector<kit::Int>{ids_[0], ids_[1]}, {z[0], z[1]}, t, p, err);
    ASSERT_EQ(err, 0);
    ASSERT_GT(converged.vfrac, 0.2);
    ASSERT_LT(converged.vfrac, 0.8);
    EXPECT_NEAR(r.vfrac, converged.vfrac, 0.005);
    EXPECT_GT(r.y[0], 0.6);
    EXPECT_LT(r.x[0], 0.4);
    const auto k = thermo(opt_, 0, ids_, r.x, r.y, t, p);
    ASSERT_EQ(k.ierr, 0);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(r.y[i] / (k.k[i] * r.x[i]), 1.0, 1e-3) << i;
  }
}

// Methane and n-pentane beside 0.002 of free water, where the hydrocarbons have one root (a
// liquid's) and the first property call gives every K-value 1. Beside free water the hydrocarbons
// went untested: the answer was the liquid at its boundary (0) or a vapour past the hydrocarbons'
// vapour fraction (near 1.002) where they split some 0.24 to 0.53, and such a vapour where they are
// a liquid above their bubble pressure. Tested as a dry feed is, the water taken out: where they
// split, a methane-rich vapour and a pentane-rich liquid, the fraction the converged flash of the
// hydrocarbons gives (the water's share aside), its phases in equilibrium by the property system's
// K-values; where they do not, the liquid beside all the water, free.
TEST_F(IsothermalFlash, MethaneAndPentaneBesideFreeWaterAreTestedAsDryOnesAre) {
  components({"METHANE", "NPENTANE", "WATER"});
  struct Case {
    double methane, f, psia;
    double was;  // the fraction the flash had returned
  };
  const Case cases[] = {{0.3, 0.0, 125.0, 0.0},        {0.6, 0.0, 300.0, 0.0},        {0.3, 100.0, 300.0, 1.00200},
                        {0.6, 50.0, 425.0, 0.99870},   {0.3, 150.0, 1025.0, 1.00200}, {0.3, 150.0, 1450.0, 1.00200}};
  const double zw = 0.002;
  std::vector<kit::Int> opt(opt_.w.begin(), opt_.w.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.methane << " methane at " << c.f << " F, " << c.psia << " psia (had been "
                                    << c.was << ")");
    const std::vector<double> z = {c.methane * (1.0 - zw), (1.0 - c.methane) * (1.0 - zw), zw};
    const double t = iflash_kelvin(c.f), p = iflash_bar(c.psia);
    const auto r = iflash(z, t, p, 1.0, 3);
    ASSERT_EQ(r.ierr, 0) << messages();
    kit::Int err = 0;
    const auto dry = kit::tp_flash(opt, std::vector<kit::Int>{ids_[0], ids_[1]}, {c.methane, 1.0 - c.methane}, t, p, err);
    ASSERT_EQ(err, 0);
    if (dry.vfrac == 0.0) {
      EXPECT_LE(r.vfrac, 0.0);
      EXPECT_GT(r.vfrac, -1e-3);
      EXPECT_NEAR(r.wfrac, zw, 1e-12);
      EXPECT_NEAR(r.x[0], c.methane, 1e-12);
      EXPECT_EQ(r.x[2], 0.0);
      continue;
    }
    ASSERT_GT(dry.vfrac, 0.2);
    ASSERT_LT(dry.vfrac, 0.8);
    EXPECT_NEAR(r.vfrac, dry.vfrac * (1.0 - zw), 0.005);
    EXPECT_GT(r.y[0], 0.6);
    EXPECT_LT(r.x[0], 0.4);
    const auto k = thermo(opt_, 0, ids_, r.x, r.y, t, p);
    ASSERT_EQ(k.ierr, 0);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(r.y[i] / (k.k[i] * r.x[i]), 1.0, 1e-3) << i;
  }
}

// At the three-phase code the property calls give the vapour's coefficients alone, the K-values 0:
// beside free water a tangent-plane test there finds nothing, which is no sign of one state.
// Propane, n-butane and 0.31 water at 91 F and 66 psia (a two-side exchanger's cold mix) had been
// answered the hydrocarbons' vapour, its liquid the vapour over those K-values (infinite
// fractions), and the three-phase start taken from it left the water-rich liquid empty. At the
// vapour-liquid code the same feed is tested and splits.
TEST_F(IsothermalFlash, ThreePhaseCodeBesideFreeWaterKeepsFiniteFractions) {
  components({"PROPANE", "NBUTANE", "WATER"});
  const std::vector<double> z = {0.19518, 0.495086, 0.309734};
  const double t = iflash_kelvin(91.05), p = iflash_bar(66.0);
  const auto r = iflash(z, t, p, 1.0, 3, 0, 3);
  ASSERT_EQ(r.ierr, 0) << messages();
  EXPECT_TRUE(std::isfinite(r.vfrac)) << r.vfrac;
  for (std::size_t i = 0; i < z.size(); ++i) {
    EXPECT_TRUE(std::isfinite(r.x[i]) && r.x[i] >= 0.0) << i << ": " << r.x[i];
    EXPECT_TRUE(std::isfinite(r.y[i]) && r.y[i] >= 0.0) << i << ": " << r.y[i];
  }
  EXPECT_NEAR(r.x[0] + r.x[1], 1.0, 1e-12);
  const auto split = iflash(z, t, p, 1.0, 3, 0, 0);
  ASSERT_EQ(split.ierr, 0) << messages();
  EXPECT_GT(split.vfrac, 0.0);
  EXPECT_LT(split.vfrac, split.mvapf);
}

// A feed of water alone beside free water (the fluid a solid leaves when it takes every other
// component): no hydrocarbon phase is left to split, and the flash answers without its split
// function, which divides by the hydrocarbons' share. Below water's boiling point at 35 psia (near
// 259 F) all free water, the vapour it would form short of a sum of 1 and no hydrocarbon vapour
// fraction; above it all vapour, free water below saturation. The split had given NaN fractions,
// which the block's slots took up.
TEST_F(IsothermalFlash, FeedOfWaterAloneBesideFreeWater) {
  components({"BENZENE", "TOLUENE", "WATER"});
  const qr_int w = 3;
  const std::vector<double> z = {0.0, 0.0, 1.0};
  struct Case {
    const char* what;
    double f;
    qr_int method;  // word 27: 3 dissolves water in the hydrocarbon liquid
    bool vapour;
  };
  const Case cases[] = {{"below its boiling point", 240.0, 0, false},
                        {"below it, water dissolving", 240.0, 3, false},
                        {"above its boiling point", 280.0, 0, true},
                        {"above it, water dissolving", 280.0, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opt_.set(THERMO_OPT_WATER_K_METHOD, c.method);
    const double t = iflash_kelvin(c.f), p = iflash_bar(35.0);
    const auto r = iflash(z, t, p, 1.0, w);
    ASSERT_EQ(r.ierr, 0) << messages();
    for (double v : {r.vfrac, r.wfrac, r.mvapf, r.x[2], r.y[2]}) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(r.x[0] + r.x[1] + r.y[0] + r.y[1], 0.0);
    if (!c.vapour) {
      EXPECT_EQ(r.wfrac, 1.0);
      EXPECT_EQ(r.mvapf, 0.0);
      EXPECT_EQ(r.x[2], 1.0);
      EXPECT_GT(r.y[2], 0.5);
      EXPECT_LT(r.y[2], 1.0);
      EXPECT_DOUBLE_EQ(r.vfrac, r.y[2] - 1.0);
    } else {
      EXPECT_EQ(r.mvapf, 1.0);
      EXPECT_EQ(r.y[2], 1.0);
      EXPECT_GT(r.vfrac, 1.0);
      EXPECT_LT(r.wfrac, 0.0);
      EXPECT_GT(r.wfrac, -1.0);
    }
    // The block's slots take the stream whole, in free water or in the vapour.
    FlashCase fc;
    fc.water_index = w, fc.t = t, fc.p = p, fc.z = z;
    const Block b = flashini(fc);
    ASSERT_EQ(b.ierr, 0) << messages();
    for (double v : {b.vfrac, b.vmole, b.lmole, b.wmole, b.wfrac, b.mvapf, b.feed_enth, b.feed_mvol, b.venth,
                     b.lenth, b.wenth})
      ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(c.vapour ? b.vmole : b.wmole, fc.feed_mole, 1e-9 * fc.feed_mole);
    EXPECT_NEAR(b.vmole + b.lmole + b.wmole, fc.feed_mole, 1e-9 * fc.feed_mole);
  }
}

// Traces of benzene beside water and free water, below and above water's boiling point at 35 psia.
// Beside a water fraction of 1 (the trace below half an ulp of it) the hydrocarbons' share 1 - z_w
// is 0, as for water alone: the split divided 0 by 0 there, NaN fractions and a not-converged box,
// and the flash answers it as water alone. So does a trace of 1e-300 beside a water fraction an ulp
// below 1 (fractions summing short of 1 by rounding): the split's denominators vanished there and
// it returned NaN fractions with no error counted. A trace the water's fraction shows is split:
// below the boiling point its vapour takes it (a hydrocarbon vapour fraction above 0, the water's
// answer's is 0). Half of benzene beside a water fraction of 1 (fractions that sum past 1) is no
// water alone either: it is never answered as water alone without an error counted.
TEST_F(IsothermalFlash, TraceOfHydrocarbonBesideFreeWater) {
  components({"BENZENE", "TOLUENE", "WATER"});
  const qr_int w = 3;
  enum class Answer { water_alone, split, not_water_alone };
  struct Case {
    const char* what;
    double trace, water, f;
    Answer answer;
  };
  const double below_one = std::nextafter(1.0, 0.0);
  const Case cases[] = {{"1e-300 beside 1, below", 1e-300, 1.0, 240.0, Answer::water_alone},
                        {"1e-17 beside 1, below", 1e-17, 1.0, 240.0, Answer::water_alone},
                        {"1e-300 beside 1, above", 1e-300, 1.0, 280.0, Answer::water_alone},
                        {"1e-300 beside 1 less an ulp, below", 1e-300, below_one, 240.0, Answer::water_alone},
                        {"1e-300 beside 1 less an ulp, above", 1e-300, below_one, 280.0, Answer::water_alone},
                        {"1e-9, below", 1e-9, 1.0 - 1e-9, 240.0, Answer::split},
                        {"1e-4, below", 1e-4, 1.0 - 1e-4, 240.0, Answer::split},
                        {"0.5 beside 1, below", 0.5, 1.0, 240.0, Answer::not_water_alone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double t = iflash_kelvin(c.f), p = iflash_bar(35.0);
    const auto alone = iflash({0.0, 0.0, 1.0}, t, p, 1.0, w);
    const auto r = iflash({c.trace, 0.0, c.water}, t, p, 1.0, w);
    if (c.answer == Answer::not_water_alone) {
      EXPECT_TRUE(r.ierr != 0 || (r.mvapf > 0.0 && r.y[0] > 0.0))
          << "errors " << r.ierr << " MVAPF " << r.mvapf << " y " << r.y[0];
      continue;
    }
    ASSERT_EQ(r.ierr, 0) << messages();
    for (double v : {r.vfrac, r.wfrac, r.mvapf, r.x[0], r.x[2], r.y[0], r.y[2]}) ASSERT_TRUE(std::isfinite(v));
    if (c.answer == Answer::water_alone) {
      EXPECT_EQ(r.vfrac, alone.vfrac);
      EXPECT_EQ(r.wfrac, alone.wfrac);
      EXPECT_EQ(r.mvapf, alone.mvapf);
    } else {
      EXPECT_GT(r.mvapf, 0.0);
      EXPECT_LT(r.mvapf, 1e3 * c.trace);
      EXPECT_GT(r.y[0], 0.0);
    }
  }
}

// Air, methane, n-pentane and a trace of water at 100 F (a Reid vapour-pressure chamber): the
// feed's own two roots meet near 511.2 psia, and above it the first property call at the feed
// gives K-values within 0.02 of 1 on the wrong side (methane's below 1, n-pentane's above). The
// steps had settled there on the split with its phases' names exchanged: the pentane-rich liquid
// (molar volume 1.69 against the methane-rich vapour's 10.7) named the vapour, the vapour's
// fraction 0.425 in place of 0.575, and beside free water the vapour's water given to the
// liquid's share, free water 0.00122 in place of 0.00097. The split jumped between the two
// within 0.5 psia, and the flash searching the pressure for the chamber's molar volume went back
// and forth across the jump until its iterations ran out. Either side of the roots' meeting the
// split is the one split: the vapour the lighter phase, its fraction and the free water moving
// little with the pressure.
TEST_F(IsothermalFlash, VapourIsTheLighterPhaseWhereTheFeedsRootsMeet) {
  components({"NITROGEN", "OXYGEN", "ARGON", "METHANE", "NPENTANE", "WATER"});
  const std::vector<double> z = {0.010485, 0.00282045, 0.000131684, 0.602861, 0.381772, 0.0019294};
  const qr_int w = 6;
  const double t = iflash_kelvin(100.0);
  double last_vfrac = 0.0, last_wfrac = 0.0;
  for (const double psia : {505.0, 510.5, 511.0, 511.5, 512.0, 520.0}) {
    SCOPED_TRACE(psia);
    const auto r = iflash(z, t, iflash_bar(psia), 1.0, w);
    ASSERT_EQ(r.ierr, 0) << messages();
    ASSERT_GT(r.vfrac, 0.0);
    ASSERT_LT(r.vfrac, r.mvapf);
    const double vapour = r.vres[thermo::kVolume - 1], liquid = r.lres[thermo::kVolume - 1];
    EXPECT_GT(vapour, 3.0 * liquid);
    EXPECT_GT(r.y[3], r.x[3]);  // methane in the vapour
    EXPECT_LT(r.y[4], r.x[4]);  // n-pentane in the liquid
    EXPECT_NEAR(r.vfrac, 0.5745, 0.0025);
    EXPECT_NEAR(r.wfrac, 0.000975, 0.00002);
    if (last_vfrac != 0.0) {
      EXPECT_LT(r.vfrac, last_vfrac);  // the vapour shrinks as the pressure rises
      EXPECT_GT(r.wfrac, last_wfrac);
    }
    last_vfrac = r.vfrac, last_wfrac = r.wfrac;
  }
}

}  // namespace
}  // namespace qrorb::test
