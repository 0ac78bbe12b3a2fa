// Bubble and dew points on their own, and the Newton step's perturbation where the relative one
// vanishes.
#include <cmath>

#include "flash/flash_init_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

class BubbleDew : public FlashInitFixture {
 protected:
  struct Point {
    double t;
    std::vector<double> w, k;
    qr_int ierr = 0;
  };
  Point search(bool bubble, const std::vector<double>& z, double t, double p) {
    const std::size_t n = z.size();
    // The -7 marks composition entries the routine never wrote: two of them would sum to -14 and
    // fail the check against 1. The start temperature goes in through r.t, which the call
    // overwrites with the result.
    Point r{t, std::vector<double>(n, -7.0), std::vector<double>(n)};
    std::vector<double> lphi(n), vphi(n);
    // The routines take these by address, so they need to be named variables.
    const qr_int count = nc(), unit = kMessageUnit;
    (bubble ? KAV_BUBPT : KAV_DEWPT)(opt_.data(), z.data(), r.w.data(), &r.t, &p, r.k.data(), lphi.data(),
                                     vphi.data(), &count, ids_.data(), nullptr, &unit, &r.ierr);
    return r;
  }
};

TEST_F(BubbleDew, SameAnswerFromAnyStartAndUnit) {
  components(kBenzeneToluene);
  const std::vector<double> z = {0.5, 0.5};
  // At -1 the formula gives a step of 1e-4 * 0 = 0, while a start of 150 gives 0.0151.
  struct Case {
    const char* unit;
    double start;   // in the unit
    double offset;  // K = value + offset
  };
  // -1 in C is where the relative perturbation 1e-4 |1 + T| vanishes.
  const Case cases[] = {{"K", 368.0, 0.0}, {"C", -1.0, 273.15}, {"C", 150.0, 273.15}, {"K", 300.0, 0.0}};
  for (bool bubble : {true, false}) {
    // Zero means not set yet, which no absolute temperature here can equal. The first case then
    // fixes the reference, separately for bubble and dew.
    double ref = 0.0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bubble ? "bubble " : "dew ") + c.unit + " " + std::to_string(c.start));
      // opt_ lives on between cases, so the unit is set again for each one.
      opt_.set(THERMO_OPT_TEMP_UNIT, unit_number(c.unit));
      const auto r = search(bubble, z, c.start, 1.01325);
      ASSERT_EQ(r.ierr, 0) << messages();
      ASSERT_TRUE(std::isfinite(r.t));
      const double t = r.t + c.offset;
      if (ref == 0.0) ref = t;
      EXPECT_NEAR(t, ref, 0.05);
      // The incipient phase is formed from the K-values of the evaluation before the last.
      double sum = 0.0;
      for (int i : {0, 1}) sum += r.w[i];
      EXPECT_NEAR(sum, 1.0, 2e-3);
    }
  }
}

TEST_F(BubbleDew, DissolvedWaterMethodIsIgnoredAndTheCallerRecordKept) {
  components(kBenzeneToluene);
  opt_.set(THERMO_OPT_WATER_K_METHOD, 3);
  // Copied after the method is set, so the comparison below also notices if the search resets that
  // word in the caller's record.
  const Options before = opt_;
  const auto r = search(true, {0.5, 0.5}, 368.0, 1.01325);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(opt_.w, before.w);
}

// Calls one step directly, since a whole search could still converge despite a poor derivative at
// its start. A zero perturbation would divide by zero and leave fp not finite.
TEST_F(BubbleDew, StepPerturbationAtMinusOne) {
  components(kBenzeneToluene);
  opt_.set(THERMO_OPT_TEMP_UNIT, unit_number("C"));
  const std::vector<double> z = {0.5, 0.5};
  std::vector<double> x(2), y(2), k(2), lphi(2), vphi(2);
  double t = -1.0, p = 1.01325, eff = 1.0, v = 0, w = 0, m = 0, f = 0, fp = 0, spec = 0.5;
  const qr_int phase = 0, water = 0, vle = 0, n = 2, code = 0, level = 0, iter = 0, unit = kMessageUnit;
  // Logical true is passed as -1, as in the flash block calls.
  const qr_logical on_t = -1;
  qr_int ierr = 0;
  KAV_XFLSTEP(opt_.data(), &phase, &water, &vle, &n, ids_.data(), z.data(), x.data(), y.data(), &t, &p, &eff, &v, &w,
              &m, k.data(), lphi.data(), vphi.data(), &f, &fp, &code, &spec, &on_t, &level, &iter, nullptr, &unit,
              &ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(std::isfinite(fp));
  EXPECT_GT(fp, 0.0);  // the extended fraction rises with temperature
  // The residual is the computed fraction minus spec, 0.5 here, so v = 0.7 would give f = 0.2; the
  // tolerance leaves room for rounding only.
  EXPECT_NEAR(f, v - 0.5, 1e-15);
}

}  // namespace
}  // namespace qrorb::test
