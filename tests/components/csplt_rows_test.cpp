// The component splitter's rows against their formulas written out by hand: the instance A, B, C
// into A, B and B, C in kg/h with a non-unit duty factor (the 18 rows, molecular weights from
// published values), the duty and heat-stream rows when GEN_OPT word 29 is 1, and the property
// rows of an outlet the host marks as not flashed (code -3).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CspltRowsTest : public HostFixture {};

constexpr double kMwPropane = 44.097, kMwButane = 58.123;
constexpr double kKgPerLb = 0.45359237;  // the mass factor of MASSUNIT=KG/H

std::unique_ptr<kit::Instance> splitter(const std::vector<std::string>& words) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  kit::Options o = kit::Options::parse({"LISTS=1,2,3;1,2;2,3", "MASSUNIT=KG/H", "DUTYFAC=0.002"});
  o.merge(kit::Options::parse(words));
  kit::Int errors = 0;
  auto m = kit::make({"CSPLT", "CS1", "", o}, errors);
  EXPECT_EQ(errors, 0);
  return m;
}

// x(1) .. x(31) as the worked layout places them (x[0] unused).
std::vector<double> worked_state() {
  return {0,   10, 320, 60,  -39000, 95,  0.25, 0.25, 0.5,    180, 3.0, 310, 55,  -39500, 98,  0.6,
          0.4, 10, 5,   0.4, 480,    7.0, 305,  52,   -39800, 99,  0.2, 0.8, -15, 8,      0.6, 2.5};
}

TEST_F(CspltRowsTest, WorkedRowsOfTwoOutlets) {
  auto m = splitter({});
  ASSERT_EQ(m->sizes().nvar, 31);
  ASSERT_EQ(m->sizes().neq, 18);
  const std::vector<double> x = worked_state();
  std::vector<double> f(18, 0.0);
  EXPECT_EQ(m->residuals(x.data() + 1, f.data()), 0);
  const double mw1 = kMwPropane * x[15] + kMwButane * x[16];
  const double mw2 = kMwButane * x[26] + 72.150 * x[27];
  const double expected[] = {
      x[9] - mw1 * kKgPerLb * x[10],
      x[10] - (x[1] * x[6] + x[1] * x[19] * x[7]),
      x[2] - x[11] + x[17],
      x[3] - x[12] - x[18],
      NAN,
      NAN,
      x[15] * x[10] - x[1] * x[6],
      x[16] * x[10] - x[1] * x[19] * x[7],
      x[20] - mw2 * kKgPerLb * x[21],
      x[21] - (x[1] * x[30] * x[7] + x[1] * x[8]),
      x[2] - x[22] + x[28],
      x[3] - x[23] - x[29],
      NAN,
      NAN,
      x[26] * x[21] - x[1] * x[30] * x[7],
      x[27] * x[21] - x[1] * x[8],
      x[31] - 0.002 * (x[1] * x[4] - x[10] * x[13] - x[21] * x[24]),
      1.0 - (x[19] + x[30]),
  };
  for (int r = 0; r < 18; ++r) {
    if (std::isnan(expected[r])) continue;
    // The mass rows carry published molecular weights against the databank's.
    const double tol = r == 0 || r == 8 ? 1e-3 * std::fabs(x[r == 0 ? 9 : 20])
                                        : 1e-9 * (1.0 + std::fabs(expected[r]));
    EXPECT_NEAR(f[static_cast<std::size_t>(r)], expected[r], tol) << "row " << r + 1;
  }
  // The property rows hold each outlet's own vapour enthalpy and volume: same composition, same
  // temperature and pressure give the same values.
  std::vector<double> y = x;
  y[21] = 7.5, y[20] = 500;  // another flow does not move them
  std::vector<double> g(18, 0.0);
  m->residuals(y.data() + 1, g.data());
  for (int r : {4, 5, 12, 13}) EXPECT_DOUBLE_EQ(g[static_cast<std::size_t>(r)], f[static_cast<std::size_t>(r)]);
}

TEST_F(CspltRowsTest, DutyAndHeatStreamRowsWhenSwitchedOn) {
  // Word 29 at 1 with one inlet and one outlet heat stream: the duty at word 20 (position 10), heat
  // streams at 9 and 12, the extra variable at 11; everything after moves by four.
  auto m = splitter({"HEAT=1", "HEATIN=1", "HEATOUT=1"});
  ASSERT_EQ(m->sizes().nvar, 34);
  ASSERT_EQ(m->sizes().neq, 20);
  std::vector<double> x = worked_state();
  x.pop_back();  // no duty at the end
  x.insert(x.begin() + 9, {1.5, 2.5, 3.5, 4.5});
  std::vector<double> f(20, 0.0);
  EXPECT_EQ(m->residuals(x.data() + 1, f.data()), 0);
  const double hin = x[1] * x[4], hout = x[14] * x[17] + x[25] * x[28];
  EXPECT_NEAR(f[16], x[10] + 0.002 * (hin - hout), 1e-9);
  EXPECT_NEAR(f[17], x[9] - x[10] - x[12], 1e-12);
  EXPECT_NEAR(f[18], x[11] + x[12], 1e-12);
  EXPECT_NEAR(f[19], 1.0 - (x[23] + x[34]), 1e-12);
}

TEST_F(CspltRowsTest, ANoFlashCodeLeavesEnthalpyAndVolumeAlone) {
  // Code -3 (set only by a host): the property call is made, its results are not used.
  auto m = splitter({"PHASE=-3,1"});
  const std::vector<double> x = worked_state();
  std::vector<double> f(18, 0.0);
  EXPECT_EQ(m->residuals(x.data() + 1, f.data()), 0);
  EXPECT_EQ(f[4], x[13]);
  EXPECT_EQ(f[5], x[14]);
  EXPECT_NE(f[12], x[24]);  // outlet 2 stays vapour
}

}  // namespace
}  // namespace qrorb::test
