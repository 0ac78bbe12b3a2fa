// Derivative twins of the property call against central differences of their base routines,
// the difference bridge, and the seeding contract.
#include <algorithm>
#include <iterator>
#include <string>

#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb/runtime.h"
#include "thermo/twin_check.h"

namespace qrorb::test {
namespace {

class ThermoTwin : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"METHANE", "PROPANE", "NPENTANE"});
  }
  static Options all_on(qr_int level) {
    Options opt;
    opt[THERMO_OPT_LEVEL] = level;
    for (int w : {THERMO_OPT_HEAT_CAP, THERMO_OPT_VISCOSITY, THERMO_OPT_CONDUCTIVITY, THERMO_OPT_TENSION}) opt[w] = 1;
    return opt;
  }
  // An option set with electrolyte chemistry of the apparent kind: the twin takes the bridge.
  static void chemistry_option_set() {
    const qr_int one = 1, desc[6] = {1, 0, 5, 0, 1, 0};
    ORB_SET_VIREXN(&one, desc);
  }
};

TEST_F(ThermoTwin, MatchesDifferencesForEveryPhaseCodeAndLevel) {
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0};
  for (qr_int phase : {1, -1, 0, -2, -4}) {
    for (qr_int level = 1; level <= 5; ++level) {
      Options opt = all_on(level);
      expect_twin_matches_differences(KAV_THERMO, G_KAV_THERMO, opt, phase, ids, s);
    }
  }
}

// Water alone takes its own option-set descriptor and its K from PHI1, at every phase code. The
// differences take a step of 1e-3: at 0.5 F and 0.5 psia liquid water's enthalpy (-1.25e5
// Btu/lbmol) moves by 1e-7 over a step of 1e-6 psia, a few thousand units in its last place, and
// its Cv carries the rounding of dV/dP, which cancels near zero pressure.
TEST_F(ThermoTwin, WaterAloneMatchesDifferencesAtEveryPhaseCode) {
  const std::vector<qr_int> water = load({"WATER"});
  struct Case {
    State s;
    bool all_on;
  };
  const Case cases[] = {{{{1.0}, {1.0}, 0.5, 0.5}, false},
                        {{{1.0}, {1.0}, 100.0, 50.0}, true},
                        {{{2.0}, {3.0}, 300.0, 14.7}, true}};
  for (const Case& c : cases)
    for (qr_int phase : {-4, -1, 0, 1})
      for (qr_int level : {2, 5}) {
        SCOPED_TRACE(testing::Message() << "phase " << phase << ", level " << level << ", " << c.s.t << " F, "
                                        << c.s.p << " psia");
        Options opt = c.all_on ? all_on(level) : Options();
        opt[THERMO_OPT_LEVEL] = level;
        expect_twin_matches_differences(KAV_THERMO, G_KAV_THERMO, opt, phase, water, c.s, 2e-5, 1e-3);
      }
}

// Water at 0.5 F and 0.27 psia, where the twin's pressure slopes were once taken for 0.2 % off.
// They are the limits of the differences: the Richardson extrapolation of central differences of
// 0.01 and 0.005 psia meets each to 1e-6. What misleads is the differences themselves. The
// enthalpy (-1.25e5 Btu/lbmol) moves by 5e-9 over a step of 1e-7 psia, a few hundred units in its
// last place, so a step near the pressure's 1e-6 carries its rounding (0.26 % at 1e-7 psia). The
// liquid's fugacity coefficient goes nearly as 1/P (the vapour pressure over the pressure), so a
// central difference of step h overstates its slope by (h/P)^2, 0.14 % at 0.01 psia. Cv and Cp/Cv
// are left out: they carry the rounding of dV/dP (about 1e-9 of Cv), more than their slope moves
// them over any step below 0.01 psia.
TEST_F(ThermoTwin, WaterPressureSlopesAtLowPressureAreTheDifferencesLimits) {
  const std::vector<qr_int> water = load({"WATER"});
  const State s{{1.0}, {1.0}, 0.5, 0.27};
  struct Case {
    qr_int phase;
    std::size_t output;  // index into flatten(): RES1 words from 0, PHI1(1) at 40, K(1) at 42
  };
  const Case cases[] = {{-4, 0}, {-4, 1}, {-4, 2}, {-4, 4}, {-1, 2}, {-1, 40}, {-1, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", " << output_name(c.output, 1));
    Options opt;
    opt[THERMO_OPT_LEVEL] = 5;
    const UnitSeeds seeds(1);
    const TwinResult tw = call_twin(G_KAV_THERMO, opt, c.phase, water, s, seeds.x, seeds.y, seeds.t, seeds.p);
    auto central = [&](double h) {
      return (flatten(call_base(KAV_THERMO, opt, c.phase, water, moved(s, 3, h)))[c.output] -
              flatten(call_base(KAV_THERMO, opt, c.phase, water, moved(s, 3, -h)))[c.output]) /
             (2.0 * h);
    };
    const double slope = tw.d[3][c.output], d1 = central(0.01), d2 = central(0.005);
    ASSERT_NE(slope, 0.0);
    EXPECT_NEAR((4.0 * d2 - d1) / 3.0, slope, 1e-6 * std::fabs(slope));
    if (c.output >= 40) {
      EXPECT_NEAR(d1 / slope - 1.0, (0.01 / 0.27) * (0.01 / 0.27), 1e-5);
    }
  }
}

// Under an option set whose derivative form takes differences (electrolyte chemistry of the
// apparent kind, as a brine's), the twin's slopes are the one-sided differences of step 1e-6 of
// the value, the step the bridge takes: at 0.27 psia a step of 2.7e-7 psia, over which water's
// enthalpy and molar volume move by about a thousand units in their last place, so that their
// rounding leaves the slopes 0.06 % and 0.1 % off the differences' limits, where at 60 psia they
// meet them to 1e-5: the bridge's rounding, not a fault of the twin.
TEST_F(ThermoTwin, WaterPressureSlopesThroughTheDifferenceBridgeAtLowPressure) {
  const std::vector<qr_int> water = load({"WATER"});
  chemistry_option_set();
  struct Case {
    double p;
    std::size_t output;  // RES1(2) the molar volume, RES1(3) the enthalpy
    double off;          // the twin's relative distance from the differences' limit, at least
  };
  for (const Case c : {Case{0.27, 1, 5e-4}, Case{0.27, 2, 3e-4}, Case{60.0, 1, 0.0}, Case{60.0, 2, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.p << " psia, " << output_name(c.output, 1));
    Options opt;
    const State s{{1.0}, {1.0}, 0.5, c.p};
    const UnitSeeds seeds(1);
    const TwinResult tw = call_twin(G_KAV_THERMO, opt, -4, water, s, seeds.x, seeds.y, seeds.t, seeds.p);
    auto at = [&](double h) { return flatten(call_base(KAV_THERMO, opt, -4, water, moved(s, 3, h)))[c.output]; };
    const double slope = tw.d[3][c.output], h = 1e-6 * c.p;
    EXPECT_NEAR(slope, (at(h) - at(0.0)) / h, 1e-9 * std::fabs(slope));
    const double limit = (4.0 * (at(0.005) - at(-0.005)) / 0.01 - (at(0.01) - at(-0.01)) / 0.02) / 3.0;
    if (c.off > 0.0)
      EXPECT_GT(std::fabs(slope / limit - 1.0), c.off);
    else
      EXPECT_NEAR(slope, limit, 1e-5 * std::fabs(limit));
  }
}

TEST_F(ThermoTwin, MatchesDifferencesThroughUnitsRangesAndMagnitudes) {
  struct Case {
    const char* what;
    State s;
    bool si;
    qr_int dist_first, dist_last;
  };
  const Case cases[] = {
      {"SI units", {{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 320.0, 1500.0}, true, 0, 0},
      {"unnormalised flows", {{2.0, 5.0, 9.0}, {30.0, 4.0, 1.0}, 60.0, 350.0}, false, 0, 0},
      {"negative pressure and entry", {{0.1, -0.3, 0.6}, {0.8, 0.15, -0.05}, 100.0, -200.0}, false, 0, 0},
      {"narrow distributing range", {{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0}, false, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options opt = all_on(5);
    opt[THERMO_OPT_DIST_FIRST] = c.dist_first;
    opt[THERMO_OPT_DIST_LAST] = c.dist_last;
    if (c.si) {
      const char* units[8] = {"K", "kPa", "kJ/kmol", "kJ/kmol K", "m3/kmol", "Pa s", "W/m K", "N/m"};
      for (int i = 0; i < 8; ++i) opt[3 + i] = unit_number(units[i]);
    }
    for (qr_int phase : {0, -2}) expect_twin_matches_differences(KAV_THERMO, G_KAV_THERMO, opt, phase, ids, c.s);
  }
}

// A configuration reader leaves every word it did not read at -1 (result units, property source,
// option set, heat capacities, transport) and KAV_THERMCHK completes only the ranges, the level
// and the fugacity word: no word left unset may select a path whose slopes differ from its values.
TEST_F(ThermoTwin, MatchesDifferencesWithTheWordsAReaderLeavesUnset) {
  const std::vector<qr_int> light = load({"PROPANE", "NBUTANE", "NPENTANE"});
  const State states[] = {{{0.2, 0.3, 0.5}, {0.092784539, 0.18556908, 0.72164638}, 450.0, 30.0},
                          {{0.2, 0.3, 0.5}, {0.092784539, 0.18556908, 0.72164638}, 300.0, 50.0},
                          {{2.0, 5.0, 9.0}, {30.0, 4.0, 1.0}, 450.0, 30.0}};
  for (qr_int phase : {1, 0}) {
    Options opt;
    opt.w.fill(-1);
    std::string name(32, ' ');
    const qr_int n = 3, unit = 6, none = 0;
    qr_int free_water = 0, errors = 0;
    qr_logical default_wk = 0;
    KAV_THERMCHK("CMAP", name.data(), &n, light.data(), opt.data(), &phase, &free_water, &none, &none, &default_wk,
                 &none, &unit, &errors, 4, 32);
    ASSERT_EQ(errors, 0);
    ASSERT_EQ(opt[THERMO_OPT_OPTION_SET], -1);
    ASSERT_EQ(opt[THERMO_OPT_SOURCE], -1);
    for (const State& s : states) {
      SCOPED_TRACE(testing::Message() << "phase " << phase << ", " << s.t << " F, " << s.p << " psia");
      expect_twin_matches_differences(KAV_THERMO, G_KAV_THERMO, opt, phase, light, s, 1e-7);
    }
  }
}

TEST_F(ThermoTwin, InternalUnitTwinMatchesDifferences) {
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 560.0, 200.0};
  for (qr_int phase : {0, 1, -1}) {
    Options opt = all_on(5);
    expect_twin_matches_differences(KAV_ATHERMO, G_KAV_ATHERMO, opt, phase, ids, s);
  }
  // The request state is 2 during the twin's requests and 0 after them.
  Options opt = all_on(5);
  const UnitSeeds u(3);
  call_twin(G_KAV_ATHERMO, opt, 0, ids, s, u.x, u.y, u.t, u.p);
  EXPECT_EQ(TFMAIN_IGSAVE[1], 0);
}

TEST_F(ThermoTwin, BridgeMatchesDifferences) {
  chemistry_option_set();
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 560.0, 200.0};
  for (qr_int phase : {0, -2, 1}) {
    Options opt = all_on(4);
    // One-sided differences of relative step 1e-6 carry about that much error.
    expect_twin_matches_differences(KAV_ATHERMO, G_KAV_ATHERMO, opt, phase, ids, s, 2e-4);
    expect_twin_matches_differences(KAV_ATHERMO, G_ATHERMO_STATE, opt, phase, ids, s, 2e-4);
  }
  Options opt = all_on(4);
  const UnitSeeds u(3);
  call_twin(G_KAV_ATHERMO, opt, 0, ids, s, u.x, u.y, u.t, u.p);
  EXPECT_EQ(QRMT_PPSCLR[59], 3);
  EXPECT_EQ(TFMAIN_IGSAVE[1], 0);
  EXPECT_EQ(TFSHIM_IXTSAV[0], 0);
}

// A quantity seeded in several directions contributes to each of them, on both paths.
TEST_F(ThermoTwin, EverySeededDirectionGetsItsShare) {
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0};
  for (bool bridge : {false, true}) {
    SCOPED_TRACE(bridge ? "bridge" : "requests");
    if (bridge) chemistry_option_set();
    Options opt = all_on(4);
    // Directions: T with seed 1, T with seed 2, then Y(1) with seed 1 and -3 in two directions.
    const std::size_t n = 3;
    std::vector<std::vector<double>> sx(4, std::vector<double>(n, 0.0)), sy = sx;
    std::vector<double> st = {1.0, 2.0, 0.0, 0.0}, sp(4, 0.0);
    sy[2][0] = 1.0;
    sy[3][0] = -3.0;
    const TwinResult r = call_twin(G_KAV_THERMO, opt, 0, ids, s, sx, sy, st, sp);
    std::size_t nonzero = 0;
    for (std::size_t e = 0; e < r.d[0].size(); ++e) {
      EXPECT_NEAR(r.d[1][e], 2.0 * r.d[0][e], 1e-12 * (1 + std::fabs(r.d[0][e]))) << output_name(e, n);
      EXPECT_NEAR(r.d[3][e], -3.0 * r.d[2][e], 1e-12 * (1 + std::fabs(r.d[2][e]))) << output_name(e, n);
      if (r.d[0][e] != 0.0) ++nonzero;
    }
    EXPECT_GT(nonzero, 10u);
  }
}

// Directions that each move several inputs at once (and one that moves none) give the same
// combination of the unit directions' derivatives, through the compositions' normalisation over
// a record's range, a negative entry and a vanished one.
TEST_F(ThermoTwin, MixedSeedsGiveTheCombinationOfUnitDirections) {
  const std::size_t n = 3;
  struct Case {
    const char* what;
    State s;
    qr_int dist_first, dist_last;
  };
  const Case cases[] = {
      {"whole range", {{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0}, 0, 0},
      {"negative and vanished entries", {{0.2, -0.3, 0.0}, {0.0, 0.15, -0.05}, 100.0, 200.0}, 0, 0},
      {"distributing range from the second component", {{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0}, 2, 3},
  };
  // Direction d moves X, Y, T and P by these multiples of the unit directions X(1..n), Y(1..n), T, P.
  const std::vector<std::vector<double>> mix = {
      {1.0, 0.0, -2.0, 0.5, 0.0, 0.0, 0.0, 0.0},  // compositions of both records
      {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // nothing
      {0.3, 0.0, 0.0, 0.0, -1.0, 0.0, 2.0, 0.0},  // a composition of each record and T
      {0.0, 0.7, 0.0, 0.0, 0.0, 4.0, 0.0, -1.5},  // compositions and P
      {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0},   // T and P together
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options opt = all_on(5);
    opt[THERMO_OPT_DIST_FIRST] = c.dist_first;
    opt[THERMO_OPT_DIST_LAST] = c.dist_last;
    const UnitSeeds unit(n);
    const TwinResult base = call_twin(G_KAV_THERMO, opt, 0, ids, c.s, unit.x, unit.y, unit.t, unit.p);
    std::vector<std::vector<double>> sx(mix.size(), std::vector<double>(n, 0.0)), sy = sx;
    std::vector<double> st(mix.size(), 0.0), sp = st;
    for (std::size_t d = 0; d < mix.size(); ++d) {
      for (std::size_t j = 0; j < n; ++j) {
        sx[d][j] = mix[d][j];
        sy[d][j] = mix[d][n + j];
      }
      st[d] = mix[d][2 * n];
      sp[d] = mix[d][2 * n + 1];
    }
    const TwinResult r = call_twin(G_KAV_THERMO, opt, 0, ids, c.s, sx, sy, st, sp);
    ASSERT_EQ(r.values.ierr, 0);
    for (std::size_t d = 0; d < mix.size(); ++d)
      for (std::size_t e = 0; e < r.d[d].size(); ++e) {
        double expect = 0.0, scale = 0.0;
        for (std::size_t u = 0; u < 2 * n + 2; ++u) {
          expect += mix[d][u] * base.d[u][e];
          scale += std::fabs(mix[d][u] * base.d[u][e]);
        }
        EXPECT_NEAR(r.d[d][e], expect, 1e-12 * scale) << "direction " << d << ", " << output_name(e, n);
      }
  }
}

// The same directions in a call of any width give the same values and derivatives bit for bit,
// and the directions that move nothing stay 0; on both paths.
TEST_F(ThermoTwin, DerivativesDoNotDependOnTheCallsWidth) {
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0};
  const std::size_t n = 3;
  for (bool bridge : {false, true}) {
    SCOPED_TRACE(bridge ? "bridge" : "requests");
    if (bridge) chemistry_option_set();
    Options opt = all_on(5);
    const UnitSeeds unit(n);
    const TwinResult own = call_twin(G_KAV_THERMO, opt, 0, ids, s, unit.x, unit.y, unit.t, unit.p);
    for (const std::size_t width : {12, 13, 20, 21, 32, 33, 40}) {
      SCOPED_TRACE(width);
      UnitSeeds padded = unit;
      padded.x.resize(width, std::vector<double>(n, 0.0));
      padded.y.resize(width, std::vector<double>(n, 0.0));
      padded.t.resize(width, 0.0);
      padded.p.resize(width, 0.0);
      const TwinResult r = call_twin(G_KAV_THERMO, opt, 0, ids, s, padded.x, padded.y, padded.t, padded.p);
      EXPECT_EQ(flatten(r.values), flatten(own.values));
      for (std::size_t d = 0; d < width; ++d)
        EXPECT_EQ(r.d[d], d < own.d.size() ? own.d[d] : std::vector<double>(own.d[0].size(), 0.0)) << d;
    }
  }
}

TEST_F(ThermoTwin, DirectionLimit) {
  Options opt = all_on(2);
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 560.0, 200.0};
  const UnitSeeds seeds(3);
  std::vector<std::vector<double>> sx(101, std::vector<double>(3, 0.0));
  std::vector<double> st(101, 0.0);
  EXPECT_THROW(call_twin(G_KAV_ATHERMO, opt, 0, ids, s, sx, sx, st, st), qrorb::host::RunStopped);
  EXPECT_EQ(captured(kStdout), " PARAMETER G_P_ IS GREATER THAN G_PMAX_\n");
  clear(kStdout);
  EXPECT_THROW(call_twin(G_KAV_THERMO, opt, 0, ids, s, sx, sx, st, st), qrorb::host::RunStopped);
  EXPECT_EQ(captured(kStdout), " Parameter g_p_ is greater than g_pmax_\n");
}

// A host whose stop handler returns: each twin stops once, with its own line, and leaves the
// caller's records and derivative arrays as they were.
TEST_F(ThermoTwin, AfterAStopThatReturnsTheTwinsComputeNothing) {
  int stops = 0;
  qrorb::host::set_stop_handler([&](std::string_view) { ++stops; });
  Options opt = all_on(4);
  const qr_int g = 101, ld = 101, nc = 3, phase = 0;
  const std::vector<double> x = {0.1, 0.3, 0.6}, y = {0.8, 0.15, 0.05};
  const double t = 100.0, p = 200.0;
  std::vector<double> seeds(3 * ld, 1.0), res(20, -9.0), phi(3, -9.0), k(3, -9.0), g_res(20 * ld, -9.0),
      g_phi(3 * ld, -9.0), g_k(3 * ld, -9.0);
  double dx = 0.0;
  qr_int ierr = 0;
  for (TwinFn twin : {G_KAV_THERMO, G_KAV_ATHERMO, G_ATHERMO_STATE})
    twin(&g, opt.data(), &phase, &nc, ids.data(), x.data(), seeds.data(), &ld, y.data(), seeds.data(), &ld, &t,
         seeds.data(), &ld, &p, seeds.data(), &ld, res.data(), g_res.data(), &ld, res.data(), g_res.data(), &ld,
         phi.data(), g_phi.data(), &ld, phi.data(), g_phi.data(), &ld, k.data(), g_k.data(), &ld, &dx, &ierr);
  double r = 0.5, g_r[101], out = 0.5, g_out[101];
  std::fill(std::begin(g_r), std::end(g_r), -9.0);
  std::fill(std::begin(g_out), std::end(g_out), -9.0);
  const double q = 1.0;
  G_KAV_MAXSOL_CHECK(&g, opt.data(), &t, seeds.data(), &ld, &q, seeds.data(), &ld, &r, g_r, &ld, &out, g_out, &ld);
  EXPECT_EQ(stops, 4);
  EXPECT_EQ(captured(kStdout),
            " Parameter g_p_ is greater than g_pmax_\n PARAMETER G_P_ IS GREATER THAN G_PMAX_\n"
            " Parameter g_p_ is greater than g_pmax_\n Parameter g_p_ is greater than g_pmax_\n");
  for (const auto* v : {&res, &phi, &k, &g_res, &g_phi, &g_k})
    for (double e : *v) EXPECT_EQ(e, -9.0);
  EXPECT_EQ(g_r[0], -9.0);
  EXPECT_EQ(g_out[100], -9.0);
}

}  // namespace
}  // namespace qrorb::test
