// The flash-point slot and the stand-alone iteration: sizes against the pattern for flag and
// method combinations, the rows' fixed values, and the flash point of pure n-octane at 1 atm
// (flag 1, c = 1, D = 1: the bubble point) against an independent Peng-Robinson.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flash/pr_oracle.h"
#include "hydraulics/section_fixture.h"
#include "qrorb/flash_point.h"
#include "qrorb/thermo.h"
#include "support/model_fixture.h"

namespace qrorb::test {
namespace {

class FlashPointSlot : public ModelFixture {
 public:
  FlashPointSlot() : ModelFixture("FLSHPT", "FP1", {"NOCTANE", "NHEXANE", "WATER"}, {}) {}
};

TEST_F(FlashPointSlot, CountEqualsThePatternForEveryFlagAndMethod) {
  const struct {
    const char* comps;
    const char* flags;
    const char* method;
    kit::Int nvar, neq;
  } cases[] = {
      {"COMPONENTS=NOCTANE", "FLAGS=1", "METHOD=1", 7, 6},
      {"COMPONENTS=NOCTANE,NHEXANE,WATER", "FLAGS=1,2,0", "METHOD=1", 15, 14},
      {"COMPONENTS=NOCTANE,NHEXANE,WATER", "FLAGS=2,0,1", "METHOD=2", 15, 14},
  };
  for (const auto& c : cases) {
    make({c.comps, c.flags, c.method});
    const kit::Sizes s = model->sizes();
    const kit::Int n = (s.nvar - 3) / 5;  // the composition's n variables come first
    EXPECT_EQ(s.nvar - n, c.nvar) << c.flags;
    EXPECT_EQ(s.neq, c.neq) << c.flags;
    std::vector<std::pair<kit::Int, kit::Int>> e;
    model->pattern(e);
    EXPECT_EQ(static_cast<kit::Int>(e.size()), s.nnz) << c.flags;
  }
}

TEST_F(FlashPointSlot, MethodConstantsAndFlagZeroRows) {
  make({"COMPONENTS=NOCTANE,NHEXANE,WATER", "FLAGS=1,2,0", "METHOD=1"});
  (*this)["D"] = 2.0;
  (*this)["Q(2)"] = 3.0;
  (*this)["Q(3)"] = 0.25;
  auto f = rows();
  ASSERT_EQ(errors, 0);
  const kit::Int n = 3;
  EXPECT_DOUBLE_EQ(f[row(3 * n + 4)], 2.0 * 3.0 - 700.0);
  EXPECT_DOUBLE_EQ(f[row(3 * n + 5)], 0.25);
  make({"COMPONENTS=NOCTANE,NHEXANE,WATER", "FLAGS=1,2,0", "METHOD=2"});
  (*this)["D"] = 2.0;
  (*this)["Q(2)"] = 3.0;
  f = rows();
  EXPECT_DOUBLE_EQ(f[row(3 * n + 4)], 2.0 * 3.0 - 900.0);
}

TEST_F(FlashPointSlot, NoComponentsLeaveTheSumAndThePressure) {
  const kit::Int gen[64] = {}, n = 0, meth = 1;
  std::vector<kit::Int> topt(KAV_THERMO_OPT_WORDS, -1);
  kit::Int nvar = 0, neq = 0, nnz = 0;
  KAV_FLSHPTNMZ(gen, topt.data(), &n, nullptr, &meth, nullptr, &nvar, &neq, &nnz);
  EXPECT_EQ(nvar, 3);
  EXPECT_EQ(neq, 2);
  EXPECT_EQ(nnz, 1);
}

// Pure n-octane's flash point with flag 1, c = 1 and D = 1 is its normal boiling point under the
// property system's equation of state.
double octane_boiling_point_k() {
  const oracle::PengRobinson pr({"NOCTANE"});
  return oracle::saturation_temperature(pr, {1.0}, 101325.0, 398.0, true);
}

TEST_F(FlashPointSlot, StandAloneIterationFindsTheBoilingPointOfOctane) {
  make({"COMPONENTS=NOCTANE"});
  const std::vector<kit::Int> topt = *model->thermo_options();
  const double x = 1.0, p = 14.695948775513449, coef = 1.0, div = 1.0;
  double y = 0.0, t = 200.0, k = 0.0, phi1 = 0.0, phi2 = 0.0;
  const kit::Int meth = 1, flag = 1, n = 1, id = 1, lun = kMessageUnit;
  kit::Int ierr = 0;
  KAV_FLASHPT(topt.data(), &x, &y, &t, &p, &coef, &meth, &flag, &div, &k, &phi1, &phi2, &n, &id, nullptr, &lun,
              &ierr);
  ASSERT_EQ(ierr, 0) << messages();
  EXPECT_NEAR(section::kelvin(t), octane_boiling_point_k(), 0.01);
  EXPECT_NEAR(octane_boiling_point_k(), 398.78, 0.01);
}

TEST_F(FlashPointSlot, SolvedSlotFindsTheBoilingPointOfOctane) {
  make({"COMPONENTS=NOCTANE"});
  model->start(state->x);  // the composition the words give
  (*this)["D"] = 1.0, (*this)["T"] = 250.0, (*this)["P"] = 14.7;
  (*this)["Y(1)"] = 1.0, (*this)["VPHI(1)"] = 0.95, (*this)["LPHI(1)"] = 0.95, (*this)["Q(1)"] = 1.0;
  bool converged = false;
  const auto x = section::solve(model, state->x, {"X*", "D"}, converged);
  ASSERT_TRUE(converged);
  EXPECT_NEAR(section::kelvin(x[2]), octane_boiling_point_k(), 0.01);
}

}  // namespace
}  // namespace qrorb::test
