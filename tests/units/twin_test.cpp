// Derivative twins of the conversions: the same values, refusals and boxes as their base
// routines, derivatives that match central differences, and only the first g_p entries written.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/central_difference.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "unit_calls.h"

namespace qrorb::test {
namespace {

constexpr double kSentinel = -12345.0;
constexpr int kWidth = 3;
const std::array<double, kWidth> kSeed = {1.0, -2.0, 0.25};

class TwinTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::host::set_text("MDL", "P-7");
  }
};

struct TwinResult {
  double value;
  std::vector<double> d;  // kWidth entries and one beyond
  std::int64_t errors;
};

TwinResult g_eucx(std::int64_t from, std::int64_t to, double in, std::int64_t g_p = kWidth) {
  std::vector<double> g_in(kWidth + 1, 99.0), g_out(kWidth + 1, kSentinel);
  for (int k = 0; k < kWidth; ++k) g_in[k] = kSeed[k];
  double out = kSentinel;
  qr_int ierr = 0;
  const qr_int ld = kWidth + 1;
  G_KAV_EUCX(&g_p, &from, &to, &in, g_in.data(), &ld, &out, g_out.data(), &ld, &ierr);
  return {out, g_out, ierr};
}

TEST_F(TwinTest, ConversionDerivativesMatchCentralDifferences) {
  struct Case {
    const char* from;
    const char* to;
    double x;
  };
  const Case cases[] = {
      {"C", "F", 37.0},      {"F", "C", -40.0},         {"psig", "Pa", 12.0},    {"Pa", "mm Hg vac", 9.0e4},
      {"SPGR", "API", 0.82}, {"API", "SPGR", 31.5},     {"SPGR", "SPGR", 0.7},   {"API", "API", 12.0},
      {"Ft", "J/kgm", 2.5},  {"kW", "MM Btu/h", 300.0}, {"M lb/h", "kg/s", 4.0}, {"Yr", "ns", 1.0e-3},
  };
  for (const auto& c : cases) {
    const std::int64_t from = unit_of(c.from), to = unit_of(c.to);
    const TwinResult r = g_eucx(from, to, c.x);
    ASSERT_EQ(r.errors, 0) << c.from;
    EXPECT_EQ(r.value, eucx(from, to, c.x).value) << c.from << " to " << c.to;
    const double slope = qrorb::test::central_difference([&](double v) { return eucx(from, to, v).value; }, c.x);
    for (int k = 0; k < kWidth; ++k)
      EXPECT_NEAR(r.d[k], slope * kSeed[k], 1e-6 * std::abs(slope * kSeed[k]) + 1e-12) << c.from << " to " << c.to;
    EXPECT_EQ(r.d[kWidth], kSentinel) << "entries beyond g_p stay untouched";
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(TwinTest, RefusalWritesTheSameBoxAndLeavesOutputsAlone) {
  const TwinResult r = g_eucx(unit_of("kJ/kmol"), unit_of("kJ/kg"), 1.0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.value, kSentinel);
  for (double d : r.d) EXPECT_EQ(d, kSentinel);
  const std::string twin_box = messages();
  clear(kMessageUnit);
  (void)eucx("kJ/kmol", "kJ/kg", 1.0);
  EXPECT_EQ(twin_box, messages());
  EXPECT_NE(twin_box, "");
}

TEST_F(TwinTest, NoDirectionsWritesOnlyTheValue) {
  const TwinResult r = g_eucx(unit_of("C"), unit_of("F"), 100.0, 0);
  EXPECT_NEAR(r.value, 212.0, 1e-12);
  for (double d : r.d) EXPECT_EQ(d, kSentinel);
}

TEST_F(TwinTest, MoreThanOneHundredDirectionsStopsTheRun) {
  for (const auto call : {0, 1, 2}) {
    clear(kStdout);
    const qr_int g_p = 101;
    const qr_int one = 1, ld = 1;
    double x = 1.0, y = kSentinel, gx = 1.0, gy = kSentinel, f = 0.0;
    qr_int ierr = 0, n = 1, unused = 0, unit = kMessageUnit, from = 40, to = 18;
    EXPECT_THROW(
        {
          if (call == 0) G_KAV_EUCX(&g_p, &from, &to, &x, &gx, &ld, &y, &gy, &ld, &ierr);
          if (call == 1) G_KAV_EUC(&g_p, "F", "C", &from, &to, &x, &gx, &ld, &y, &gy, &ld, &ierr, 1, 1);
          if (call == 2) G_KAV_EUCCONV(&g_p, &from, &one, &n, &f, &y, &gy, &ld, &unused, &unit, &ierr);
        },
        qrorb::host::RunStopped);
    EXPECT_EQ(captured(kStdout), " Parameter g_p_ is greater than g_pmax_\n") << call;
    EXPECT_EQ(y, kSentinel);
    EXPECT_EQ(gy, kSentinel);
  }
}

TEST_F(TwinTest, ByNamesConvertsThroughTheTwin) {
  std::vector<double> g_in = {1.0, 2.0, 3.0}, g_out(kWidth + 1, kSentinel);
  const qr_int g_p = kWidth, ld = kWidth;
  qr_int from = 0, to = 0, ierr = 0;
  double in = 0.9, out = kSentinel;
  G_KAV_EUC(&g_p, "spgr ", "API", &from, &to, &in, g_in.data(), &ld, &out, g_out.data(), &ld, &ierr, 5, 3);
  EXPECT_EQ(from, 260);
  EXPECT_EQ(to, 2);
  EXPECT_EQ(out, eucx(260, 2, 0.9).value);
  const double slope = -141.5 / (0.9 * 0.9);
  for (int k = 0; k < kWidth; ++k) EXPECT_NEAR(g_out[k], slope * g_in[k], 1e-12 * std::abs(slope * g_in[k]));
  EXPECT_EQ(g_out[kWidth], kSentinel);
  EXPECT_EQ(ierr, 0);

  // A name that is not found: output 0, derivatives not written, the same box as the base.
  std::fill(g_out.begin(), g_out.end(), kSentinel);
  out = kSentinel;
  G_KAV_EUC(&g_p, "F", "furlong", &from, &to, &in, g_in.data(), &ld, &out, g_out.data(), &ld, &ierr, 1, 7);
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(ierr, 1);
  for (double d : g_out) EXPECT_EQ(d, kSentinel);
  EXPECT_TEXT(lines({"", "     +--------------------- ERROR ----------------------+", "",
                     "       Invalid units (furlong) in model \"P-7\".", "",
                     "     +--------------------------------------------------+"}),
              messages());

  // Classes that do not convert: output 0, derivatives not written.
  out = kSentinel;
  G_KAV_EUC(&g_p, "F", "psia", &from, &to, &in, g_in.data(), &ld, &out, g_out.data(), &ld, &ierr, 1, 4);
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(ierr, 2);
  for (double d : g_out) EXPECT_EQ(d, kSentinel);
}

TEST_F(TwinTest, CompoundTwinGivesTheBaseValuesAndZeroOffsetDerivativesForOneUnit) {
  const qr_int g_p = kWidth, ld = kWidth, unused = 0, unit = kReportUnit;
  struct Case {
    std::vector<qr_int> units;
    std::vector<qr_int> signs;
    bool derivatives_written;
  };
  const std::vector<Case> cases = {
      {{unit_of("F")}, {0}, true},
      {{unit_of("C"), unit_of("F")}, {0, 1}, false},
      {{unit_of("Ft"), unit_of("S"), unit_of("S")}, {2, 0, 0}, false},
      {{0}, {0}, true},
  };
  for (const auto& c : cases) {
    const qr_int n = static_cast<qr_int>(c.units.size());
    double f = kSentinel, off = kSentinel, bf = kSentinel, boff = kSentinel;
    std::vector<double> g(kWidth + 1, kSentinel);
    qr_int ierr = 0, base_ierr = 0;
    G_KAV_EUCCONV(&g_p, c.units.data(), c.signs.data(), &n, &f, &off, g.data(), &ld, &unused, &unit, &ierr);
    KAV_EUCCONV(c.units.data(), c.signs.data(), &n, &bf, &boff, &unused, &unit, &base_ierr);
    EXPECT_EQ(f, bf);
    EXPECT_EQ(off, boff);
    EXPECT_EQ(ierr, base_ierr);
    for (int k = 0; k < kWidth; ++k) EXPECT_EQ(g[k], c.derivatives_written ? 0.0 : kSentinel) << n;
    EXPECT_EQ(g[kWidth], kSentinel);
  }
  // The refused entry wrote the same box from the twin and from the base routine.
  const std::string report = captured(kReportUnit);
  const std::string box = report.substr(0, report.size() / 2);
  EXPECT_EQ(box + box, report);
  EXPECT_NE(box.find("Input unit index 1 is invalid (=   0)."), std::string::npos);
}

}  // namespace
}  // namespace qrorb::test
