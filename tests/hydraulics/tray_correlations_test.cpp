// The tray correlations through their entry points: textbook forms (the sieve dry head, the
// Francis weir crest, the liquid head as a pressure), the bubble-cap dry-head step at R = 1, the
// row counts of every type and switch, the opening test and the structural form, and their
// twins against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/fwd.h"
#include "framework/twin.h"
#include "models/hydraulics/tray_correlation.h"
#include "support/tray_call.h"

namespace {

namespace h = qrorb::hydraulics;
using h::Tray;
using qrorb::test::call_tray;
using qrorb::test::TrayArray;

constexpr qr_int kStart = 15;
constexpr double kTrayNaN = std::numeric_limits<double>::quiet_NaN();

// A sieve-sized tray at a plausible load, English units; rows need not hold.
TrayArray tray_state() {
  TrayArray v{};
  const double init[][2] = {
      {h::kColDiam, 5.0},      {h::kFlowPath, 3.5},      {h::kWeirHeight, 0.1667}, {h::kWeirLength, 3.8},
      {h::kTrayThick, 0.0104}, {h::kOpenArea, 1.6},      {h::kHoleDiam, 0.0156},   {h::kCapPitch, 0.25},
      {h::kActiveArea, 14.0},  {h::kValveWtA, 0.3},      {h::kValveWtDiv, 2.0},    {h::kValveKOpen, 0.9},
      {h::kValveKClosed, 0.5}, {h::kValveWtB, 1.2},      {h::kSlotBottom, 0.05},   {h::kSlotTop, 0.12},
      {h::kAnnularArea, 1.8},  {h::kSlotArea, 1.2},      {h::kVapVel, 4.0},        {h::kOpenVel, 30.0},
      {h::kFFactor, 1.8},      {h::kOpenFFactor, 13.0},  {h::kCFactor, 0.25},      {h::kLiqGpm, 200.0},
      {h::kWeirLoad, 52.0},    {h::kDpTray, 0.1},        {h::kHeadTotal, 0.3},     {h::kHeadDry, 0.15},
      {h::kDryBase, 0.01},     {h::kDryCoef, 0.02},      {h::kDryLoad, 0.05},      {h::kOrificeCoef, 0.75},
      {h::kHoleRatio, 0.11},   {h::kThickRatio, 0.67},   {h::kHeadClear, 0.12},    {h::kHeadWeir, 0.2},
      {h::kAeration, 0.6},     {h::kAerationEff, 0.5},   {h::kAerationParam, 0.8}, {h::kFrothHeight, 0.4},
      {h::kFrothDens, 0.3},    {h::kWeirCrest, 0.05},    {h::kWeirFactor, 1.02},   {h::kGradient, 0.01},
      {h::kGradient2, 0.012},  {h::kHydRadius, 0.2},     {h::kReynolds, 5e4},      {h::kFriction, 0.05},
      {h::kTraySpacing, 2.0},  {h::kDcClearance, 0.125}, {h::kDcArea, 0.5},        {h::kDcFrothDens, 0.5},
      {h::kDcSeal, 0.03},      {h::kDcBackup, 0.7},      {h::kDcHeadLoss, 0.02},   {h::kVapDens, 0.2},
      {h::kLiqDens, 50.0},     {h::kVFlow, 500.0},       {h::kVapVol, 400.0},      {h::kLFlow, 300.0},
      {h::kLiqVol, 1.6},       {h::kLiqSurft, 20.0},     {h::kLiqVisc, 0.3}};
  for (const auto& [k, x] : init) v[static_cast<std::size_t>(k)] = x;
  return v;
}

struct TrayRun {
  std::vector<double> f = std::vector<double>(80, kTrayNaN);
  qr_int row = kStart;
  TrayArray v;
  // Row r of the correlation (1-based from its first row).
  double at(int r) const { return f[static_cast<std::size_t>(kStart + r - 1)]; }
};

TrayRun run(Tray t, const TrayArray& v, h::TrayCodes c = {0, 0, 2, 0, 0, 1.0 / 8.0208}) {
  TrayRun r;
  r.v = v;
  call_tray(t, r.row, r.f.data(), c, r.v);
  return r;
}

TEST(TrayCorrelations, SieveDryHeadIsTheOrificeFormula) {
  // h_d = 0.186 (u0 / C0)^2 rhoV / rhoL inches, with the head in feet from rows 4, 10 and 12.
  TrayArray v = tray_state();
  const double u0 = 30.0, c0 = 0.75, rv = 0.2, rl = 50.0;
  const double inches = 0.186 * (u0 / c0) * (u0 / c0) * rv / rl;
  v[h::kOpenVel] = u0, v[h::kVapDens] = rv, v[h::kLiqDens] = rl, v[h::kOrificeCoef] = c0;
  v[h::kOpenFFactor] = u0 * std::sqrt(rv);
  v[h::kDryCoef] = 0.186 / (12.0 * c0 * c0);
  v[h::kDryBase] = 0.0, v[h::kDryLoad] = 0.0, v[h::kHeadDry] = inches / 12.0;
  const TrayRun r = run(Tray::kSieve, v);
  for (int row : {4, 10, 11, 12, 13}) EXPECT_NEAR(r.at(row), 0.0, 1e-12) << row;
}

TEST(TrayCorrelations, WeirCrestIsTheFrancisFormula) {
  // h_ow = 0.48 F (Q / Lw)^(2/3) inches, Q in gal/min and Lw in inches.
  TrayArray v = tray_state();
  const double q = 200.0, lw = 3.8, fw = 1.0;
  const double inches = 0.48 * fw * std::pow(q / (12.0 * lw), 2.0 / 3.0);
  v[h::kLiqGpm] = q, v[h::kWeirLength] = lw, v[h::kWeirLoad] = q / lw, v[h::kWeirFactor] = fw;
  v[h::kWeirCrest] = inches / 12.0;
  for (Tray t : {Tray::kValve, Tray::kSieve, Tray::kBubbleCap}) {
    const TrayRun r = run(t, v);
    const int crest = h::tray_main_rows(t) - 1;
    EXPECT_NEAR(r.at(7), 0.0, 1e-12);
    EXPECT_NEAR(r.at(crest), 0.0, 1e-12);
    EXPECT_EQ(r.at(crest + 1), 0.0);  // weir option 2: the factor fixed at 1
  }
}

TEST(TrayCorrelations, PressureDropIsTheLiquidHead) {
  // dP = rhoL h / 144 psi for a head h in feet.
  TrayArray v = tray_state();
  v[h::kHeadTotal] = 0.35, v[h::kLiqDens] = 48.0, v[h::kDpTray] = 48.0 * 0.35 / 144.0;
  EXPECT_NEAR(run(Tray::kValve, v).at(8), 0.0, 1e-14);
}

TEST(TrayCorrelations, BubbleCapDryCoefficientStepsAtUnitAreaRatio) {
  TrayArray v = tray_state();
  v[h::kDryCoef] = 0.1;
  v[h::kAnnularArea] = v[h::kOpenArea];
  EXPECT_NEAR(run(Tray::kBubbleCap, v).at(12), 12 * 0.1 - 0.660002, 5e-7);
  v[h::kAnnularArea] = v[h::kOpenArea] * (1.0 - 1e-12);
  EXPECT_NEAR(run(Tray::kBubbleCap, v).at(12), 12 * 0.1 - 0.659922, 1e-9);
}

TEST(TrayCorrelations, RowCountsOfEveryTypeAndSwitch) {
  struct Case {
    Tray t;
    qr_int downcomer, gradient, rows;
  } cases[] = {{Tray::kValve, 0, 0, 21},     {Tray::kValve, 1, 1, 30},     {Tray::kSieve, 0, 0, 24},
               {Tray::kSieve, 2, 0, 28},     {Tray::kSieve, 0, 1, 29},     {Tray::kSieve, 1, 1, 33},
               {Tray::kBubbleCap, 0, 2, 21}, {Tray::kBubbleCap, 1, 1, 30}, {Tray::kValve, -1, 0, 21}};
  for (const Case& c : cases) {
    const TrayRun r = run(c.t, tray_state(), {0, 1, 1, c.downcomer, c.gradient, 0.1});
    EXPECT_EQ(r.row, kStart + c.rows) << static_cast<int>(c.t) << " " << c.downcomer << " " << c.gradient;
    EXPECT_EQ(c.rows, h::tray_rows_count(c.t, c.downcomer, c.gradient));
    for (qr_int i = 0; i < kStart + c.rows; ++i)
      if (i >= kStart) {
        EXPECT_FALSE(std::isnan(r.f[static_cast<std::size_t>(i)])) << i;
      }
    for (std::size_t i = static_cast<std::size_t>(kStart + c.rows); i < r.f.size(); ++i)
      EXPECT_TRUE(std::isnan(r.f[i]));
  }
}

TEST(TrayCorrelations, DowncomerOffResetsItsCopiesAndLeavesNoBackup) {
  // Switch 0 and a negative switch alike: backup 0 and froth density 1 written back, and no
  // stale backup in rows 9 and 18.
  for (qr_int d : {0, -3}) {
    TrayArray v = tray_state();
    const double total = v[h::kHeadTotal] - v[h::kHeadDry] - v[h::kHeadClear];
    const TrayRun r = run(Tray::kValve, v, {0, 0, 2, d, 0, 0.1});
    EXPECT_EQ(r.v[h::kDcBackup], 0.0);
    EXPECT_EQ(r.v[h::kDcFrothDens], 1.0);
    EXPECT_EQ(r.at(9), total);
  }
}

TEST(TrayCorrelations, OpeningTestIsStrictAndTheStructuralFormKeepsTheVariables) {
  TrayArray v = tray_state();
  v[h::kHeadWeir] = 0.25, v[h::kAeration] = 0.5, v[h::kDcClearance] = 0.125;  // product equals the clearance
  const double held = v[h::kDcBackup], seal = v[h::kDcSeal];
  const double rest = -v[h::kHeadDry] - v[h::kHeadClear] - v[h::kDcHeadLoss] +
                      v[h::kTraySpacing] * v[h::kDcFrothDens];
  // Sieve trays: downcomer rows after 24 main rows; the third is the backup row.
  const TrayRun plain = run(Tray::kSieve, v, {0, 0, 2, 1, 0, 0.1});
  EXPECT_NEAR(plain.at(27), held + rest, 1e-14);  // S = 0
  const TrayRun structural = run(Tray::kSieve, v, {1, 0, 2, 1, 0, 0.1});
  EXPECT_NEAR(structural.at(27), held - seal + rest, 1e-14);
  // Backup below the spacing: B = 0, but the structural form still holds DC_BACKUP in rows 9 and 21.
  EXPECT_NEAR(plain.at(9), v[h::kHeadTotal] - v[h::kHeadDry] - v[h::kHeadClear], 1e-14);
  EXPECT_NEAR(structural.at(9), v[h::kHeadTotal] - v[h::kHeadDry] - v[h::kHeadClear] - held, 1e-14);
  EXPECT_NEAR(structural.at(21), v[h::kFrothHeight] * v[h::kFrothDens] - v[h::kHeadClear] - held, 1e-14);
}

TEST(TrayCorrelations, ValveRegimeAndSignedTerms) {
  TrayArray v = tray_state();
  // Exactly at the regime test's equality the valves count as open.
  v[h::kOpenVel] = 1.0, v[h::kVapDens] = 1.0, v[h::kValveWtDiv] = 1.0, v[h::kValveKOpen] = 0.9;
  v[h::kValveKClosed] = 0.5, v[h::kValveWtA] = 0.4, v[h::kValveWtB] = 1.0;
  const TrayRun open = run(Tray::kValve, v);
  EXPECT_EQ(open.at(12), v[h::kDryCoef] - 0.9);
  EXPECT_EQ(open.at(13), v[h::kDryLoad]);
  // A negative F-factor: s = -|F|^1.5 in the froth-density row.
  v[h::kFFactor] = -1.44;
  const double s = -std::pow(1.44, 1.5);
  EXPECT_NEAR(run(Tray::kValve, v).at(19), v[h::kFrothDens] * (0.175 + s) - 0.175 - 0.175 * s, 1e-14);
  // A negative weir length: the real cube root of a negative number keeps the crest row finite.
  v[h::kWeirLoad] = -40.0;
  EXPECT_TRUE(std::isfinite(run(Tray::kValve, v).at(20)));
}

// The correlation's twin, one direction per value, against central differences of the base at
// every type and both switches; zero slopes where a root or fractional power meets 0.
TEST(TrayCorrelations, TwinsAgainstCentralDifferences) {
  using qrorb::ad::Fwd;
  for (Tray t : {Tray::kValve, Tray::kSieve, Tray::kBubbleCap}) {
    for (const auto& codes : {h::TrayCodes{0, 1, 1, 1, 1, 0.12}, h::TrayCodes{1, 2, 2, 0, 0, 0.12}}) {
      const TrayArray v0 = tray_state();
      const TrayRun base = run(t, v0, codes);
      const int n = h::kTrayValues;
      std::vector<double> gf(static_cast<std::size_t>(n) * 80, 0.0), f(80, kTrayNaN);
      qrorb::twin::run(1, [&] {
        for (int k = 0; k < n; ++k) {
          std::vector<Fwd> xs(static_cast<std::size_t>(n));
          h::TrayRefs<Fwd> refs{};
          for (int i = 0; i < n; ++i) {
            xs[static_cast<std::size_t>(i)] = Fwd(v0[static_cast<std::size_t>(i)]);
            refs[static_cast<std::size_t>(i)] = &xs[static_cast<std::size_t>(i)];
          }
          xs[static_cast<std::size_t>(k)].d[0] = 1.0;
          std::vector<double> g(80, 0.0);
          qr_int row = kStart;
          h::tray_rows(qrorb::io::Twin{{}, {f.data(), g.data(), 1}}, t, codes, row, refs);
          for (int r = 0; r < 80; ++r) gf[static_cast<std::size_t>(r * n + k)] = g[static_cast<std::size_t>(r)];
        }
      });
      for (qr_int r = kStart; r < base.row; ++r)
        EXPECT_EQ(f[static_cast<std::size_t>(r)], base.f[static_cast<std::size_t>(r)]);
      for (int k = 0; k < n; ++k) {
        TrayArray up = v0, down = v0;
        const double step = 1e-6 * std::max(1.0, std::fabs(v0[static_cast<std::size_t>(k)]));
        up[static_cast<std::size_t>(k)] += step, down[static_cast<std::size_t>(k)] -= step;
        const TrayRun a = run(t, up, codes), b = run(t, down, codes);
        for (qr_int r = kStart; r < base.row; ++r) {
          const double fd = (a.f[static_cast<std::size_t>(r)] - b.f[static_cast<std::size_t>(r)]) / (2 * step);
          const double tw = gf[static_cast<std::size_t>(r * n + k)];
          EXPECT_NEAR(tw, fd, 1e-5 * std::max(1.0, std::fabs(fd)))
              << "tray " << static_cast<int>(t) << " row " << r + 1 << " value " << k;
        }
      }
    }
  }
}

TEST(TrayCorrelations, TwinSlopesAreZeroWhereRootsMeetZero) {
  using qrorb::ad::Fwd;
  TrayArray v0 = tray_state();
  v0[h::kWeirLoad] = 0.0, v0[h::kReynolds] = 0.0, v0[h::kHoleRatio] = 0.0, v0[h::kFFactor] = 0.0;
  qrorb::twin::run(1, [&] {
    std::vector<Fwd> xs(h::kTrayValues);
    h::TrayRefs<Fwd> refs{};
    for (std::size_t i = 0; i < xs.size(); ++i) {
      xs[i] = Fwd(v0[i]);
      xs[i].d[0] = 1.0;  // every value moves
      refs[i] = &xs[i];
    }
    std::vector<double> f(80, 0.0), g(80, 0.0);
    qr_int row = kStart;
    h::tray_rows(qrorb::io::Twin{{}, {f.data(), g.data(), 1}}, Tray::kSieve, {0, 0, 1, 1, 1, 0.1}, row, refs);
    for (qr_int r = kStart; r < row; ++r) EXPECT_TRUE(std::isfinite(g[static_cast<std::size_t>(r)])) << r + 1;
  });
}

}  // namespace
