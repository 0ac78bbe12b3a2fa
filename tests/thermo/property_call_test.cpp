// The property call: phase selection, K-values, units, clamps and normalisation.
#include <cmath>

#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb/wksmgr.h"
#include "thermo/heat_capacity.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kSentinel = 99.0;

class PropertyCall : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  const std::vector<double> x = {0.1, 0.3, 0.6}, y = {0.8, 0.15, 0.05};
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"METHANE", "PROPANE", "NPENTANE"});
  }
  // A call whose outputs start at the sentinel, so untouched words show.
  Results call(Options& opt, qr_int phase, const std::vector<double>& xs, const std::vector<double>& ys, double t,
               double p, const std::vector<qr_int>* list = nullptr) {
    const std::vector<qr_int>& l = list != nullptr ? *list : ids;
    Results r(l.size());
    r.res1.fill(kSentinel);
    r.res2.fill(kSentinel);
    for (auto* v : {&r.phi1, &r.phi2, &r.k}) v->assign(l.size(), kSentinel);
    const qr_int nc = static_cast<qr_int>(l.size());
    double dx = kSentinel;
    KAV_THERMO(opt.data(), &phase, &nc, l.data(), xs.data(), ys.data(), &t, &p, r.res1.data(), r.res2.data(),
               r.phi1.data(), r.phi2.data(), r.k.data(), &dx, &r.ierr);
    EXPECT_EQ(dx, kSentinel);
    return r;
  }
  void set_type(qr_int id, qr_int type) {
    const qr_int handle = qrorb::host::kComponentTypeHandle;
    WKS_PLEX[WKS_LOCATI(&handle) + id - 2].i = type;
  }
};

TEST_F(PropertyCall, PhaseCodeSelectsTheRecords) {
  struct Case {
    qr_int phase;
    bool first, second, phi1, k;
  };
  const Case cases[] = {
      {1, false, true, false, false},  {3, false, true, false, false}, {0, true, true, true, true},
      {-1, true, false, true, false},  {-3, true, false, true, false}, {-2, true, true, true, false},
      {-4, true, false, false, false},
  };
  for (const Case& c : cases) {
    Options opt;
    opt[THERMO_OPT_LEVEL] = 4;
    const Results r = call(opt, c.phase, x, y, 100.0, 200.0);
    EXPECT_EQ(r.ierr, 0);
    SCOPED_TRACE("phase " + std::to_string(c.phase));
    EXPECT_EQ(r.res1[0] != kSentinel, c.first);
    EXPECT_EQ(r.res2[0] != kSentinel, c.second);
    EXPECT_EQ(r.phi1[0] != kSentinel, c.phi1);
    EXPECT_EQ(r.phi2[0] != kSentinel, c.second);
    EXPECT_EQ(r.k[0] != kSentinel, c.k);
    if (c.first) {
      EXPECT_LT(r.res1[0], 0.2);  // condensed phase
      for (int w : {4, 6, 13, 20}) EXPECT_EQ(r.res1[w - 1], 0.0);
    }
    if (c.second && c.phase != -2) {
      EXPECT_GT(r.res2[0], 0.8);  // vapour
    }
    if (c.phase == -2) {
      // The second record is a liquid too: from the same composition it equals the first.
      const Results same = call(opt, -2, x, x, 100.0, 200.0);
      for (int w = 0; w < 3; ++w) EXPECT_DOUBLE_EQ(same.res2[w], same.res1[w]);
    }
  }
}

TEST_F(PropertyCall, PropertyLevelsAndOptionalProperties) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 1;
  Results r = call(opt, 0, x, y, 100.0, 200.0);
  EXPECT_EQ(r.res2[2], 0.0);
  EXPECT_EQ(r.phi2[0], kSentinel);
  opt[THERMO_OPT_LEVEL] = 3;
  r = call(opt, 0, x, y, 100.0, 200.0);
  EXPECT_NE(r.res2[2], 0.0);
  EXPECT_NE(r.res2[4], 0.0);
  EXPECT_EQ(r.k[0], kSentinel);
  opt[THERMO_OPT_LEVEL] = 5;
  for (int w : {THERMO_OPT_HEAT_CAP, THERMO_OPT_VISCOSITY, THERMO_OPT_CONDUCTIVITY, THERMO_OPT_TENSION}) opt[w] = 1;
  r = call(opt, 0, x, y, 100.0, 200.0);
  for (int w : {1, 2, 3, 5, 7, 8, 9, 10, 11, 12}) EXPECT_NE(r.res1[w - 1], 0.0) << w;
  for (int w : {1, 2, 3, 5, 7, 8, 9, 10, 11}) EXPECT_NE(r.res2[w - 1], 0.0) << w;
  EXPECT_EQ(r.res2[11], 0.0);  // no surface tension for the second record
  EXPECT_NEAR(r.res1[8], r.res1[6] / r.res1[7], 1e-14);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(r.k[i], r.phi1[i] / r.phi2[i]);
}

TEST_F(PropertyCall, ResultsInTheRecordsUnits) {
  Options english;
  english[THERMO_OPT_LEVEL] = 3;
  for (int w : {31, 56, 57, 58}) english[w] = 1;
  Options si = english;
  const char* units[8] = {"K", "kPa", "kJ/kmol", "kJ/kmol K", "m3/kmol", "Pa s", "W/m K", "N/m"};
  for (int i = 0; i < 8; ++i) si[3 + i] = unit_number(units[i]);
  const double tf = 100.0, pp = 200.0;
  const double tk = (tf + 459.67) / 1.8, pk = pp / 0.14503824327658524;  // the registry's kPa
  const Results e = call(english, -1, x, y, tf, pp), s = call(si, -1, x, y, tk, pk);
  EXPECT_NEAR(s.res1[0], e.res1[0], 1e-9 * e.res1[0]);
  EXPECT_NEAR(s.res1[1], e.res1[1] * 0.0624279606, 1e-6 * s.res1[1]);      // FT3/LBMOL to m3/kmol
  EXPECT_NEAR(s.res1[2], e.res1[2] * 2.326, 1e-6 * std::fabs(s.res1[2]));  // BTU/LBMOL to kJ/kmol
  EXPECT_NEAR(s.res1[9], e.res1[9] * 1e-3, 1e-9 * s.res1[9]);              // cP to Pa s
  EXPECT_NEAR(s.res1[11], e.res1[11] * 1e-3, 1e-9 * s.res1[11]);           // dyn/cm to N/m
  EXPECT_NEAR(s.res1[8], e.res1[8], 1e-12);
}

// Both records are staged before either is converted, so one array passed for both records
// is converted once.
TEST_F(PropertyCall, OneArrayForBothRecordsIsConvertedOnce) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 3;
  opt[THERMO_OPT_HEAT_CAP] = 1;
  const char* units[8] = {"K", "kPa", "kJ/kmol", "kJ/kmol K", "m3/kmol", "Pa s", "W/m K", "N/m"};
  for (int i = 0; i < 8; ++i) opt[3 + i] = unit_number(units[i]);
  const double t = 310.0, p = 1500.0;
  const Results separate = call(opt, -2, x, x, t, p);
  std::array<double, 20> both{};
  std::vector<double> phi(3, 0.0), k(3, 0.0);
  const qr_int nc = 3, phase = -2;
  qr_int ierr = 0;
  double dx = 0.0;
  KAV_THERMO(opt.data(), &phase, &nc, ids.data(), x.data(), x.data(), &t, &p, both.data(), both.data(), phi.data(),
             phi.data(), k.data(), &dx, &ierr);
  EXPECT_EQ(ierr, 0);
  for (int w : {1, 2, 3, 5, 7, 8, 9}) EXPECT_DOUBLE_EQ(both[w - 1], separate.res1[w - 1]) << "word " << w;
}

TEST_F(PropertyCall, ZeroFugacityCoefficientRules) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 4;
  // No vapour (its composition sums to zero with several components): PHI2 stays 0 and every
  // K is 1 where the liquid has a coefficient.
  const Results r = call(opt, 0, x, {0.0, 0.0, 0.0}, 100.0, 200.0);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.phi2[i], 0.0);
    EXPECT_GT(r.phi1[i], 0.0);
    EXPECT_EQ(r.k[i], 1.0);
  }
  for (double w : r.res2) EXPECT_EQ(w, 0.0);
  // A solid takes no part: both coefficients stay 0 and so does its K.
  set_type(3, 5);
  const Results s = call(opt, 0, x, y, 100.0, 200.0);
  EXPECT_EQ(s.phi1[2], 0.0);
  EXPECT_EQ(s.phi2[2], 0.0);
  EXPECT_EQ(s.k[2], 0.0);
  EXPECT_GT(s.k[0], 1.0);
}

TEST_F(PropertyCall, HeatCapacityFallbacks) {
  const double r_gas = 8314.39;
  struct Case {
    double cp, cv;
    bool second;
    double cv_out, ratio;
  };
  const Case cases[] = {
      {40000, 30000, true, 30000, 40000.0 / 30000.0},
      {40000, -5, false, 40000, 1.0},
      {40000, 0, true, 40000 - r_gas, 40000 / (40000 - r_gas)},
      {5000, -1, true, 5000 - r_gas, 1.0},
      {0, 0, false, 0, 1.0},
  };
  for (const Case& c : cases) {
    const auto h = thermo::heat_capacities(c.cp, c.cv, c.second, r_gas);
    EXPECT_DOUBLE_EQ(h.cv, c.cv_out);
    EXPECT_DOUBLE_EQ(h.ratio, c.ratio);
  }
  // In the caller's units the ratio is recomputed: a vapour Cv still negative gives Cp/Cv.
  EXPECT_DOUBLE_EQ(thermo::reported_ratio(5000.0, 5000.0 - r_gas), 5000.0 / (5000.0 - r_gas));
  EXPECT_EQ(thermo::reported_ratio(5000.0, 0.0), 0.0);
  // The derivative form takes the same rules: no derivative of a replaced ratio.
  ad::WidthScope w(1);
  ad::Fwd cp(40000.0), cv(-3.0);
  cp.d[0] = 2.0;
  cv.d[0] = 5.0;
  const auto h = thermo::heat_capacities(cp, cv, false, r_gas);
  EXPECT_EQ(h.ratio.v, 1.0);
  EXPECT_EQ(h.ratio.d[0], 0.0);
  EXPECT_EQ(h.cv.d[0], 2.0);
}

TEST_F(PropertyCall, WaterAloneUsesItsLiquidCoefficientAsK) {
  const auto water = load({"WATER"});
  Options opt;
  opt[THERMO_OPT_LEVEL] = 4;
  for (qr_int method : {0, -1, 1}) {
    opt[THERMO_OPT_WATER_PROP] = method;
    const Results r = call(opt, 0, {1.0}, {1.0}, 212.0, 14.696, &water);
    const double expected = method == 1 ? r.phi1[0] / r.phi2[0] : r.phi1[0];
    EXPECT_DOUBLE_EQ(r.k[0], expected) << method;
  }
  opt[THERMO_OPT_WATER_PROP] = 0;
  const Results v = call(opt, 1, {1.0}, {1.0}, 300.0, 14.696, &water);
  EXPECT_EQ(v.k[0], kSentinel);  // the vapour call leaves PHI1 and takes K from it
  EXPECT_EQ(v.phi1[0], kSentinel);
}

TEST_F(PropertyCall, VapourCarriesComponentsUpToTheLastDistributingOne) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 2;
  opt[THERMO_OPT_DIST_FIRST] = 1;
  opt[THERMO_OPT_DIST_LAST] = 2;
  const Results cut = call(opt, 1, x, y, 100.0, 200.0);
  Options whole;
  whole[THERMO_OPT_LEVEL] = 2;
  const Results zeroed = call(whole, 1, x, {0.8, 0.15, 0.0}, 100.0, 200.0);
  for (int w = 0; w < 3; ++w) EXPECT_DOUBLE_EQ(cut.res2[w], zeroed.res2[w]);
  const Results full = call(whole, 1, x, y, 100.0, 200.0);
  EXPECT_NE(full.res2[1], cut.res2[1]);

  // The liquid carries the components from the first distributing one on.
  Options liquid;
  liquid[THERMO_OPT_LEVEL] = 2;
  liquid[THERMO_OPT_DIST_FIRST] = 2;
  liquid[THERMO_OPT_DIST_LAST] = 3;
  EXPECT_DOUBLE_EQ(call(liquid, -1, x, y, 100.0, 200.0).res1[1],
                   call(whole, -1, {0, 0.3, 0.6}, y, 100.0, 200.0).res1[1]);

  // A narrow composition-dependent range makes the distributing range the whole list.
  Options narrow = opt;
  narrow[THERMO_OPT_COMP_FIRST] = 2;
  narrow[THERMO_OPT_COMP_LAST] = 3;
  EXPECT_DOUBLE_EQ(call(narrow, 1, x, y, 100.0, 200.0).res2[1], full.res2[1]);
}

TEST_F(PropertyCall, CompositionDependenceMarks) {
  const std::int64_t offset = qrorb::host::plex_reserve(10) - 1;
  WKS_IPOFF1[724] = offset;
  TFST_SVEOS[4] = 0.0;
  Options opt;
  opt[THERMO_OPT_COMP_FIRST] = 2;
  opt[THERMO_OPT_COMP_LAST] = 2;
  call(opt, 1, x, y, 100.0, 200.0);
  EXPECT_EQ(TFST_SVEOS[4], 1.0);
  EXPECT_EQ(WKS_PLEX[offset + 1 - 1].r, 1.0);
  EXPECT_EQ(WKS_PLEX[offset + 2 - 1].r, 0.0);
  EXPECT_EQ(WKS_PLEX[offset + 3 - 1].r, 1.0);
  WKS_IPOFF1[724] = 0;
}

TEST_F(PropertyCall, StateIsClampedNotReported) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 2;
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("R");
  // Absolute zero becomes 0.01 R, and temperatures below 10 K are reflected.
  const double reflected = (20.0 - 0.01 / 1.8) * 1.8;
  const Results zero = call(opt, 1, x, y, 0.0, 200.0), mirror = call(opt, 1, x, y, reflected, 200.0);
  EXPECT_EQ(zero.ierr, 0);
  EXPECT_DOUBLE_EQ(zero.res2[1], mirror.res2[1]);
  // Pressure by magnitude; compositions by magnitude and normalised.
  EXPECT_DOUBLE_EQ(call(opt, 1, x, y, 600.0, -200.0).res2[1], call(opt, 1, x, y, 600.0, 200.0).res2[1]);
  EXPECT_DOUBLE_EQ(call(opt, 1, x, {-8.0, 1.5, 0.5}, 600.0, 200.0).res2[1], call(opt, 1, x, y, 600.0, 200.0).res2[1]);
  const Results p0 = call(opt, 1, x, y, 600.0, 0.0);
  EXPECT_TRUE(std::isfinite(p0.res2[1]));
  EXPECT_GT(p0.res2[0], 0.99);
}

TEST_F(PropertyCall, ConversionErrorsAreCounted) {
  Options opt;
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("psia");  // not a temperature
  Results r = call(opt, 1, x, y, 100.0, 200.0);
  EXPECT_EQ(r.ierr, 1);
}

}  // namespace
}  // namespace qrorb::test
