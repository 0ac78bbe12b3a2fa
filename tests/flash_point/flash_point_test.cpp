// The flash-point slot and the stand-alone iteration: sizes against the pattern for flag and
// method combinations, the rows' fixed values, and the flash point of pure n-octane at 1 atm
// (flag 1, c = 1, D = 1: the bubble point) against an independent Peng-Robinson.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flash/pr_oracle.h"
#include "hydraulics/section_fixture.h"
#include "models/flash_point/flash_point_start.h"
#include "qrorb/flash_point.h"
#include "qrorb/option_words.h"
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

TEST_F(FlashPointSlot, NoComponentsWriteTheSumAndThePressureRows) {
  make({"COMPONENTS=NOCTANE"});
  const kit::Int n = 0, meth = 1, pos = 1, lun = kMessageUnit;
  kit::Int row = 4, ierr = 0;
  const double x[3] = {1.0, 100.0, 20.0};  // D, T, P
  double f[6] = {-1, -1, -1, -1, -1, -1}, r1[KAV_THERMO_RES_WORDS], r2[KAV_THERMO_RES_WORDS], none[1], dx[64];
  KAV_FLSHPTRES("FP1", x, f, &pos, &row, &n, nullptr, nullptr, nullptr, &meth, nullptr,
                model->thermo_options()->data(), nullptr, nullptr, r1, r2, none, none, none, dx, nullptr, &lun, &ierr,
                3);
  EXPECT_EQ(ierr, 0) << messages();
  EXPECT_EQ(row, 6);
  EXPECT_EQ(f[4], 1.0);
  EXPECT_NEAR(f[5], 20.0 - 14.696, 1e-12);  // 1 atm in PSIA as the units registry holds it
  EXPECT_EQ(f[3], -1.0);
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

// Where the method's constant alone (700 / D, n-hexane at 0.4) takes the weighted sum to 280 at
// the divisor 1, or no K-value follows the temperature, no temperature meets the condition: the
// start takes 100 F and the divisor that brings the sum to one there, so that every row but the
// vapour's fugacity coefficients holds and a solve holding the temperature finds the divisor
// from nearby (a sum left hundreds of times too large stalled that solve for a stream with
// methane beside free water). With nothing weighted the divisor stays at 1 and the sum at 0.
TEST_F(FlashPointSlot, StartWithoutAFlashPointAtItsDivisorTakesTheDivisorOfASumOfOne) {
  const struct {
    const char* flags;
    double divisor;  // 0: the octane's K-value's share, not known here
  } cases[] = {{"FLAGS=1,2,0", 0.0}, {"FLAGS=2,2,0", 700.0 * 0.9}, {"FLAGS=0,0,0", 1.0}};
  const kit::Int n = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    make({"COMPONENTS=NOCTANE,NHEXANE,WATER", "X=0.5,0.4,0.1", c.flags, "METHOD=1"});
    model->start(state->x);
    EXPECT_NEAR((*this)["T"], 100.0, 1e-9);
    if (c.divisor > 0.0) EXPECT_NEAR((*this)["D"], c.divisor, 1e-9 * c.divisor);
    const auto f = rows();
    ASSERT_EQ(errors, 0);
    EXPECT_NEAR(f[row(1)], c.divisor == 1.0 ? 1.0 : 0.0, 1e-12);
    // The pressure, the vapour, the liquid's fugacity coefficients and the K-values.
    for (kit::Int r : {kit::Int{2}, kit::Int{3}, kit::Int{4}, kit::Int{5}, 2 * n + 3, 2 * n + 4, 2 * n + 5, 3 * n + 3,
                       3 * n + 4, 3 * n + 5})
      EXPECT_NEAR(f[row(r)], 0.0, 1e-9) << "row " << r;
  }
  make({"COMPONENTS=NOCTANE,NHEXANE,WATER", "X=0.5,0.4,0.1", "FLAGS=1,2,0", "METHOD=1"});
  model->start(state->x);
  bool converged = false;
  section::solve(model, state->x, {"X*", "T"}, converged);
  EXPECT_TRUE(converged);
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// KAV_FLASHPT on a liquid whose flash-point K-values do not depend on temperature: the
// iteration moves by 10 degrees a pass and fails, with its box, or runs into absolute zero.
class FlashPointIteration : public FlashPointSlot {
 public:
  struct Run {
    double t = 0.0, y = -1.0;
    kit::Int ierr = 0;
  };
  Run run(kit::Int n, double t0, double div, const std::vector<kit::Int>& topt) {
    Run r;
    r.t = t0;
    const double x = 1.0, p = 14.696, coef = 1.0;
    double k = 0.0, phi1 = 0.0, phi2 = 0.0;
    const kit::Int meth = 1, flag = 2, id = 1, lun = kMessageUnit;
    KAV_FLASHPT(topt.data(), &x, &r.y, &r.t, &p, &coef, &meth, &flag, &div, &k, &phi1, &phi2, &n, &id, nullptr, &lun,
                &r.ierr);
    return r;
  }
};

const char* const kNotConverged =
    "\n"
    "     +---------------------- ERROR ---------------------+\n"
    "\n"
    "       Flash point not converged after  100 iterations.\n"
    "\n"
    "       Current results will be zeroed.\n"
    "\n"
    "     +--------------------------------------------------+\n";

TEST_F(FlashPointIteration, NoComponentsRaiseTheTemperatureEveryPassAndFail) {
  make({"COMPONENTS=NOCTANE"});
  const auto topt = *model->thermo_options();
  const Run r = run(0, 100.0, 1.0, topt);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_DOUBLE_EQ(r.t, 100.0 + 101 * 10.0);  // 101 passes of 10 degrees
  EXPECT_EQ(r.y, -1.0);                       // no fraction to zero
  EXPECT_EQ(messages(), kNotConverged);
  EXPECT_EQ(topt, *model->thermo_options());  // the caller's record is read, never written
}

// A slot's start whose iteration ends without a flash point (n-octane and n-hexane weighted by
// 1e-9: the sum stays near 0, and the temperature climbs 10 degrees a pass) counts the iteration's
// error beside its box, as a failed initialisation flash counts its own, and still writes its
// fallback: 100 F and the divisor that brings the weighted sum to 1 there. It had returned no
// error beside the box.
TEST_F(FlashPointIteration, StartCountsAnIterationWithoutAFlashPointAndWritesItsFallback) {
  make({"COMPONENTS=NOCTANE,NHEXANE"});
  const std::vector<kit::Int> topt = *model->thermo_options();
  const kit::Int ids[2] = {1, 2}, flags[2] = {1, 1};
  const double x[2] = {0.5, 0.5}, coef[2] = {1e-9, 1e-9};
  flashpoint::SlotConfig c;
  c.thermo_opt = topt.data(), c.n = 2, c.cids = ids, c.x = x, c.coef = coef, c.flag = flags, c.lun = kMessageUnit;
  std::vector<double> slot(4 * 2 + 3, -1.0);
  const flashpoint::SlotStart s = flashpoint::start_slot(c, 1, slot.data());
  EXPECT_EQ(s.errors, 1);
  EXPECT_TRUE(s.written);
  EXPECT_EQ(messages(), kNotConverged);
  EXPECT_NEAR(slot[1], 100.0, 1e-9);
  EXPECT_NEAR(x[0] * slot[3 + 3 * 2] + x[1] * slot[3 + 3 * 2 + 1], 1.0, 1e-12);
}

TEST_F(FlashPointIteration, StepsBelowAbsoluteZeroHalveTheDistanceUntilTheFloor) {
  make({"COMPONENTS=NOCTANE"});
  // Flag 2 with D = 100: Q = 1 - 700 / 100 < 0 at every temperature, so each pass lowers T.
  const Run r = run(1, -400.0, 100.0, *model->thermo_options());
  EXPECT_EQ(r.ierr, 1);
  EXPECT_LT(std::fabs(r.t + 459.67), 0.5);  // the working unit is F: the floor is -459.67
  EXPECT_GT(r.t, -459.67);
  EXPECT_EQ(r.y, 0.0);  // zeroed
  EXPECT_EQ(messages(), kNotConverged);
}

TEST_F(FlashPointIteration, TemperatureIndependentSumAtOneConvergesAtOnce) {
  make({"COMPONENTS=NOCTANE"});
  // Flag 2 with D = 700: a = 1, Q = 0 at the first pass.
  const Run r = run(1, 123.0, 700.0, *model->thermo_options());
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.t, 123.0);
  EXPECT_DOUBLE_EQ(r.y, 1.0);
  EXPECT_EQ(messages(), "");
}

TEST_F(FlashPointIteration, FailedPropertyCallStopsWithItsBox) {
  make({"COMPONENTS=NOCTANE"});
  auto topt = *model->thermo_options();
  topt[THERMO_OPT_TEMP_UNIT - 1] = 9999;  // no unit: the call's conversion fails
  const Run r = run(1, 200.0, 1.0, topt);
  EXPECT_GE(r.ierr, 1);
  EXPECT_NE(messages().find("       Calculating thermodynamic properties for flash point.\n"
                            "\n"
                            "       Model calculations cannot continue.\n"),
            std::string::npos)
      << messages();
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// The caller's record may name a narrower distributing range than the slot's components: the
// pattern takes the same range as the count (all n components), so the two still agree.
TEST_F(FlashPointSlot, PatternAgreesWithTheCountWhateverTheCallersRange) {
  make({"COMPONENTS=NOCTANE,NHEXANE,WATER"});
  for (kit::Int last : {1, 2, 3}) {
    std::vector<kit::Int> topt = *model->thermo_options();
    topt[THERMO_OPT_DIST_FIRST - 1] = 1;
    topt[THERMO_OPT_DIST_LAST - 1] = last;
    const kit::Int n = 3, meth = 1, ids[3] = {1, 2, 3}, flags[3] = {1, 2, 0};
    for (kit::Int code : {0, 1, 2, 3}) {
      kit::Int gen[64] = {};
      gen[GEN_OPT_SPARSITY] = code;
      kit::Int nvar = 0, neq = 0, nnz = 0;
      KAV_FLSHPTNMZ(gen, topt.data(), &n, ids, &meth, flags, &nvar, &neq, &nnz);
      std::vector<kit::Int> rows(static_cast<std::size_t>(nnz) + 1, -7), cols = rows;
      kit::Int pos = 10, row = 0, count = 0;
      const kit::Int xpos = 1, unused = 0;
      KAV_FLSHPTAS(&unused, &n, ids, topt.data(), &xpos, flags, &pos, gen, &row, &count, cols.data(), rows.data());
      EXPECT_EQ(count, nnz) << "range 1.." << last << ", code " << code;
      EXPECT_EQ(row, neq);
      EXPECT_EQ(pos, 10 + nvar);
      EXPECT_EQ(rows[static_cast<std::size_t>(nnz)], -7);
    }
    EXPECT_EQ(topt[THERMO_OPT_DIST_LAST - 1], last);  // the caller's record as it came
  }
}

}  // namespace
}  // namespace qrorb::test
