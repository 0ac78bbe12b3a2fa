// The linear gain model against hand arithmetic: y = b + G u row by row, the derivatives of
// each row, the shapes without inputs or outputs, a count the host hands in kept, and the report.
#include <gtest/gtest.h>

#include "economics/economics_fixture.h"
#include "models/economics/economics_twins.h"
#include "qrorb/economics.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

using kit::Int;

class LinearGainTest : public HostFixture {};

TEST_F(LinearGainTest, RowsAreOutputMinusBiasMinusGainsTimesInputs) {
  struct Case {
    Int nu, ny;
    std::vector<double> x, f;
  };
  const std::vector<Case> cases = {
      // u = (1, 2), y = 10, G = (3, 4), b = -1: 10 + 1 - (3 + 8) = 0.
      {2, 1, {1, 2, 10, 3, 4, -1}, {0.0}},
      // Two outputs: y = (5, 7), G = (1, 2; 3, 4), b = (0.5, -2), u = (2, 3).
      {2, 2, {2, 3, 5, 7, 1, 2, 3, 4, 0.5, -2}, {5 - 0.5 - 8, 7 + 2 - 18}},
      // No input: y - b.
      {0, 2, {4, 9, 1, 2}, {3, 7}},
  };
  for (const Case& c : cases) {
    std::vector<double> f(c.f.size() + 1, 99.0);
    Int err = 0;
    KAV_LGMRES(c.x.data(), f.data(), &c.nu, &c.ny, nullptr, &err);
    for (std::size_t i = 0; i < c.f.size(); ++i) EXPECT_DOUBLE_EQ(f[i], c.f[i]) << i;
    EXPECT_EQ(f.back(), 99.0);
    EXPECT_EQ(err, 0);
  }
}

TEST_F(LinearGainTest, NoOutputWritesNothingAndAHandedInCountStays) {
  const Int nu = 2, ny = 0;
  const double x[2] = {1, 2};
  double f[1] = {99.0};
  Int err = 3;
  KAV_LGMRES(x, f, &nu, &ny, nullptr, &err);
  EXPECT_EQ(f[0], 99.0);
  EXPECT_EQ(err, 3);
  // The twin keeps it too.
  const Int g_p = 1, ld = 1;
  double gx[2] = {1, 0}, gf[1] = {0};
  G_KAV_LGMRES(&g_p, x, gx, &ld, f, gf, &ld, &nu, &ny, nullptr, &err);
  EXPECT_EQ(err, 3);
}

TEST_F(LinearGainTest, DerivativesOfARow) {
  Configured c = configure(block_words("lgm", "LGM", {"NU=2", "NY=1"}));
  // u = (0, 2), y = 10, G = (3, 4), b = -1.
  const std::vector<double> x = {0, 2, 10, 3, 4, -1};
  const auto j = dense(*c.instance, x);
  const std::vector<double> want = {-3, -4, 1, 0 /* -u_1 */, -2, -1};
  for (std::size_t v = 0; v < want.size(); ++v) EXPECT_DOUBLE_EQ(j[0][v], want[v]) << v;
}

TEST_F(LinearGainTest, ReportAndFormatsThatSuppressIt) {
  Configured c = configure(block_words("lgm", "LGM", {"NU=2", "NY=1", "MV=FEED,", "CV=PRODUCT"}));
  const std::vector<double> x = {1, 2.5e-3, 10, 3, 4, -1};
  c.instance->report(x.data(), kReportUnit);
  expect_golden_file("economics/golden/lgm_report.txt", captured(kReportUnit));
  struct Case {
    const char* fmt;
    bool written;
  };
  for (const Case& k : {Case{"NONE    ", false}, Case{"NONE", false}, Case{"NONEX   ", true}, Case{" NONE   ", true},
                        Case{"none    ", true}}) {
    clear(kReportUnit);
    const Int nu = 2, ny = 1, unit = kReportUnit;
    const std::string fmt(k.fmt);
    KAV_LGMRPT("LGM1", "D", fmt.data(), x.data(), &nu, &ny, "U1          U2          ", "Y1          ", nullptr,
               &unit, nullptr, 4, 1, static_cast<qr_len>(fmt.size()));
    EXPECT_EQ(!captured(kReportUnit).empty(), k.written) << k.fmt;
  }
}

// A name and description a host pads with NULs end where their text ends, as the host's length
// routine counts them; an all-NUL description shows one blank.
TEST_F(LinearGainTest, HeadingTextsPaddedWithNuls) {
  const std::vector<double> x = {1, 2.5e-3, 10, 3, 4, -1};
  const Int nu = 2, ny = 1, unit = kReportUnit;
  const std::string fmt = "FULL", model("LGM1\0\0\0\0", 8);
  for (const auto& [descr, shown] : {std::pair{std::string("Feed\0\0", 6), std::string("Feed")},
                                     std::pair{std::string(4, '\0'), std::string(" ")}}) {
    clear(kReportUnit);
    KAV_LGMRPT(model.data(), descr.data(), fmt.data(), x.data(), &nu, &ny, "U1          U2          ", "Y1          ",
               nullptr, &unit, nullptr, static_cast<qr_len>(model.size()), static_cast<qr_len>(descr.size()),
               static_cast<qr_len>(fmt.size()));
    const std::string out = captured(kReportUnit);
    EXPECT_EQ(out.find('\0'), std::string::npos) << shown;
    EXPECT_NE(out.find("\n LGM: LGM1\n Description: " + shown + "\n"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// A count the host hands in belongs to the host: the driver still forms the Jacobian, and adds
// nothing to the count.
TEST_F(LinearGainTest, AHandedInCountNeverSuppressesTheJacobian) {
  Configured c = configure(block_words("lgm", "LGM", {"NU=2", "NY=1"}));
  const std::vector<double> x = {1, 2, 10, 3, 4, -1};
  const auto j = dense(*c.instance, x);
  std::vector<std::pair<kit::Int, kit::Int>> entries;
  for (kit::Int v = 1; v <= 6; ++v) entries.emplace_back(1, v);
  const kit::Pattern p = kit::Pattern::one_each(1, 6, entries);
  const kit::Int nvar = 6, neq = 1, nu = 2, ny = 1, unit = kMessageUnit, lwork = 100;
  std::vector<double> f(1), values(6, 99.0), work(100);
  kit::Int err = 5;
  KAV_LGMJAC("LGM1", &nvar, &neq, x.data(), f.data(), values.data(), p.row_starts.data(), p.columns.data(), &p.ndir,
             p.dir_map.data(), &p.col_offset, work.data(), &lwork, &nu, &ny, nullptr, nullptr, &unit, &err, 4);
  EXPECT_EQ(err, 5);
  for (std::size_t v = 0; v < 6; ++v) EXPECT_EQ(values[v], j[0][v]) << v;
  EXPECT_EQ(f[0], 0.0);
}

}  // namespace
}  // namespace qrorb::test
