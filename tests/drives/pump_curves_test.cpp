// The pump's curve routines against hand values, their boxes, and their twins against central
// differences (the affinity factor's rules at r = 0 and for the exponent included).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "models/drives/pump_curves.h"
#include "models/drives/pump_internal.h"
#include "qrorb/pump.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace {

using qrorb::test::HostFixture;
using qrorb::test::kMessageUnit;
using qrorb::test::kReportUnit;

// The name carries three trailing blanks and its full length, 8, is passed with it. The expected
// box prints "P-101." without them, so the tests also hold the routines to trimming the name.
const std::string kCurvesPumpName = "P-101   ";
const qr_int kLun1 = kMessageUnit, kLun2 = kReportUnit;

// A small spline: knots (0, 1, 2), values (5, 6, 8), slopes (1, 1.5, 2.5).
const std::vector<double> kKnots = {0, 1, 2}, kValues = {5, 6, 8}, kSlopes = {1, 1.5, 2.5};
// Coefficients in ascending powers, matching cubic_at: 1 + 2x + 3x^2 + 4x^3.
const std::vector<double> kCubic = {1, 2, 3, 4};

// Each wrapper presets its result to -1, so a routine that returns without writing its output
// can't pass for one that gave 0. The caller owns err, which the routines add to rather than set,
// so one counter can run through several calls.
class PumpCurves : public HostFixture {
 protected:
  // The knots are a parameter so that the box test can hand in a bad table. A negative form gives
  // the number of spline points: -3 reads all three knots here.
  double eff(qr_int form, double q, double n, qr_int& err, const std::vector<double>& x = kKnots) {
    double e = -1;
    KAV_PUMPEFF(&form, kCubic.data(), kValues.data(), x.data(), kSlopes.data(), &q, &n, &e, kCurvesPumpName.data(),
                &kLun1, &kLun2, &err, static_cast<qr_len>(kCurvesPumpName.size()));
    return e;
  }
  double hd(qr_int form, double q, double n, double s, qr_int& err) {
    double h = -1;
    KAV_PUMPHD(&form, kCubic.data(), kValues.data(), kKnots.data(), kSlopes.data(), &q, &n, &s, &h,
               kCurvesPumpName.data(), &kLun1, &kLun2, &err, static_cast<qr_len>(kCurvesPumpName.size()));
    return h;
  }
  double affine(bool head, qr_int form, double q, double n, double nref, double s, double sref, double expo,
                qr_int& err) {
    double y = -1;
    auto fn = head ? KAV_PUMPHD2 : KAV_PUMPEFF2;
    fn(&form, kCubic.data(), kValues.data(), kKnots.data(), kSlopes.data(), &q, &n, &nref, &s, &sref, &expo, &y,
       kCurvesPumpName.data(), &kLun1, &kLun2, &err, static_cast<qr_len>(kCurvesPumpName.size()));
    return y;
  }
};

// The reference for form 1, written out apart from the routines. At 0.3 it gives 1 + 0.6 + 0.27 +
// 0.108 = 1.978.
double cubic_at(double x) { return 1 + 2 * x + 3 * x * x + 4 * x * x * x; }

TEST_F(PumpCurves, HandValuesOfEveryForm) {
  qr_int err = 0;
  // The efficiency curve is read at q/n, here 1, so the cubic is 1 + 2 + 3 + 4 = 10.
  EXPECT_DOUBLE_EQ(eff(1, 2, 2, err), 10.0);
  EXPECT_DOUBLE_EQ(hd(1, 2, 2, 0.5, err), 10.0);
  EXPECT_DOUBLE_EQ(eff(-3, 3, 3, err), 6.0);
  // q/n is 3, one past the last knot, so the end slope carries on from the end value: 8 + 2.5 * 1
  // = 10.5.
  EXPECT_DOUBLE_EQ(eff(-3, 6, 2, err), 10.5);  // straight on beyond the last knot
  // Halfway between knots 0 and 1, the Hermite cubic from their values and slopes: 5 + 0.5 - 0.125
  // + 0.0625 = 5.4375.
  EXPECT_DOUBLE_EQ(eff(-3, 0.5, 1, err), 5.0 + 0.5 * 1 + 0.25 * (3 * 1 - 2 * 1 - 1.5) + 0.125 * (1 + 1.5 - 2 * 1));
  EXPECT_EQ(eff(0, 2, 2, err), 0.0);
  EXPECT_EQ(hd(0, 2, 2, 1, err), 0.0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(PumpCurves, AffinityVariants) {
  qr_int err = 0;
  // Speed and s both equal their references, so the affinity factor is 1 whatever the exponent and
  // the plain curve must come back.
  for (double expo : {0.0, 1.0, 2.7}) EXPECT_DOUBLE_EQ(affine(false, 1, 0.3, 7, 7, 2, 2, expo, err), cubic_at(0.3));
  // The speed ratio is 4/2 = 2, so the curve is read at 0.6/2 = 0.3 and the head is scaled by 2^2
  // = 4.
  EXPECT_DOUBLE_EQ(affine(true, 1, 0.6, 4, 2, 1.5, 1.5, 2, err), 4 * cubic_at(0.3));
  // Read at 3/2 = 1.5, midway between knots 1 and 2: 6 + 0.75 + 0.125 + 0 = 6.875, then times 4.
  EXPECT_NEAR(affine(true, -3, 3, 4, 2, 1, 1, 2, err), 4 * 6.875, 1e-12);  // the Hermite cubic at 1.5
  EXPECT_EQ(affine(false, 0, 0.6, 4, 2, 1, 1, 2, err), 0.0);
  EXPECT_EQ(err, 0);
}

std::string invalid_box(const std::string& what) {
  return qrorb::test::lines({"", "     +---------------------- ERROR ---------------------+", "",
                             "       Invalid " + what + " in model P-101. ",
                             "       The most likely cause is corrupted data caused", "       by a custom model.",
                             "       Check that your models are configured properly.", "",
                             "     +--------------------------------------------------+"});
}

TEST_F(PumpCurves, InvalidFormsBoxOnTheirUnitsCountAndGiveZero) {
  // lun1 tells whether the box is also due on the first unit. The single-speed routines write it
  // on both units, the affinity variants on the second alone.
  struct Case {
    const char* label;
    std::function<double(qr_int&)> call;
    const char* what;
    bool lun1;
  };
  const std::vector<Case> cases = {
      {"eff", [&](qr_int& e) { return eff(2, 2, 2, e); }, "efficiency form", true},
      {"hd", [&](qr_int& e) { return hd(2, 2, 2, 1, e); }, "head form", true},
      {"eff2", [&](qr_int& e) { return affine(false, 2, 2, 2, 2, 1, 1, 1, e); }, "efficiency form", false},
      {"hd2", [&](qr_int& e) { return affine(true, 7, 2, 2, 2, 1, 1, 1, e); }, "head form", false},
      // A table of one point, and knots that do not rise, name the table.
      {"one_point", [&](qr_int& e) { return eff(-1, 2, 2, e); }, "efficiency table", true},
      {"flat_knots",
       [&](qr_int& e) {
         return eff(-3, 2, 2, e, {0, 1, 1});
       },
       "efficiency table", true},
      {"nan_knot",
       [&](qr_int& e) {
         // A NaN compares false with everything, so a test for a falling or equal knot would let
         // it through. The table has to be refused all the same.
         return eff(-3, 2, 2, e, {0, std::nan(""), 2});
       },
       "efficiency table", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both units are emptied for each case, or the box of the case before would still be in the
    // captured text.
    clear(kLun1), clear(kLun2);
    // Starting from 3 shows that the routine adds one to the count: setting it to 1 would fail the
    // check for 4.
    qr_int err = 3;
    EXPECT_EQ(c.call(err), 0.0);
    EXPECT_EQ(err, 4);
    EXPECT_TEXT(c.lun1 ? invalid_box(c.what) : "", captured(kLun1));
    EXPECT_TEXT(invalid_box(c.what), captured(kLun2));
  }
}

// The affinity twin against central differences along each of its six scalar inputs.
struct Point {
  double q, n, nref, s, sref, expo;
};

// One twin call gives all six partials: each scalar input is seeded with its own unit vector, so
// gy[k] is the slope along input k. The curve data get zero derivative arrays and so add nothing.
void twin_against_differences(bool head, qr_int form, Point p, double rtol) {
  const qr_int g_p = 6, ld = 6;
  std::vector<double> g_c(4 * ld, 0.0), g_f(3 * ld, 0.0), g_d(3 * ld, 0.0);
  // This order fixes the meaning of k: the seeds, base's arguments and the entries of gy all
  // follow it.
  double v[6] = {p.q, p.n, p.nref, p.s, p.sref, p.expo};
  std::vector<double> g[6];
  for (int k = 0; k < 6; ++k) {
    g[k].assign(ld, 0.0);
    g[k][static_cast<std::size_t>(k)] = 1.0;
  }
  double y = 0, gy[6] = {};
  qr_int err = 0, lun = kMessageUnit;
  auto twin = head ? G_KAV_PUMPHD2 : G_KAV_PUMPEFF2;
  twin(&g_p, &form, kCubic.data(), g_c.data(), &ld, kValues.data(), g_f.data(), &ld, kKnots.data(), kSlopes.data(),
       g_d.data(), &ld, &v[0], g[0].data(), &ld, &v[1], g[1].data(), &ld, &v[2], g[2].data(), &ld, &v[3], g[3].data(),
       &ld, &v[4], g[4].data(), &ld, &v[5], g[5].data(), &ld, &y, gy, &ld, kCurvesPumpName.data(), &lun, &lun, &err,
       static_cast<qr_len>(kCurvesPumpName.size()));
  auto base = [&](const double* a) {
    double r = 0;
    qr_int e = 0;
    auto fn = head ? KAV_PUMPHD2 : KAV_PUMPEFF2;
    fn(&form, kCubic.data(), kValues.data(), kKnots.data(), kSlopes.data(), &a[0], &a[1], &a[2], &a[3], &a[4], &a[5],
       &r, kCurvesPumpName.data(), &lun, &lun, &e, static_cast<qr_len>(kCurvesPumpName.size()));
    return r;
  };
  // Exact on purpose: the twin must return the same value as the base routine, not merely a close
  // one.
  EXPECT_EQ(y, base(v));
  for (int k = 0; k < 6; ++k) {
    double a[6], b[6];
    std::copy(v, v + 6, a), std::copy(v, v + 6, b);
    // The step grows with the input but never falls below 1e-6, so a small input still moves
    // enough to be measured.
    const double h = 1e-6 * std::max(1.0, std::fabs(v[k]));
    a[k] += h, b[k] -= h;
    const double diff = (base(a) - base(b)) / (2 * h);
    // The added 1 makes the tolerance absolute for slopes near zero, where a purely relative one
    // would fail on rounding.
    EXPECT_NEAR(gy[k], diff, rtol * (1 + std::fabs(diff))) << "input " << k;
  }
  EXPECT_EQ(err, 0);
}

TEST_F(PumpCurves, AffinityTwinsMatchDifferences) {
  for (bool head : {false, true})
    for (qr_int form : {1, -3}) {
      SCOPED_TRACE(std::to_string(head) + " form " + std::to_string(form));
      // The ratios 3.1/2.7 and 1.3/1.1 are kept away from 1, where the logarithm is 0 and the
      // slope along the exponent would vanish unseen.
      twin_against_differences(head, form, {0.9, 3.1, 2.7, 1.3, 1.1, 1.8}, 1e-6);
    }
}

// The affinity factor's rules: at r = 0 both partials vanish; below 0 none by the exponent;
// above 0 r^e ln r by the exponent and e r^(e-1) by r.
TEST(PumpAffinityFactor, DerivativeRules) {
  using qrorb::ad::Fwd;
  using qrorb::drives::pump::affinity;
  const qrorb::ad::WidthScope scope(2);
  auto seeded = [](double r, double e) {
    Fwd a(r), b(e);
    a.d[0] = 1.0, b.d[1] = 1.0;
    return affinity(a, b);
  };
  // With exponent 1 the plain rule e r^(e-1) would give 1 at r = 0, so this point tells the
  // special case from the formula.
  const Fwd zero = seeded(0.0, 1.0);
  EXPECT_EQ(zero.v, 0.0);
  EXPECT_EQ(zero.d[0], 0.0);
  EXPECT_EQ(zero.d[1], 0.0);
  // (-2)^3 = -8 and 3 * (-2)^2 = 12. The logarithm of -2 doesn't exist, hence the zero by the
  // exponent.
  const Fwd negative = seeded(-2.0, 3.0);
  EXPECT_EQ(negative.v, -8.0);
  EXPECT_DOUBLE_EQ(negative.d[0], 12.0);
  EXPECT_EQ(negative.d[1], 0.0);
  const Fwd positive = seeded(2.0, 3.0);
  EXPECT_DOUBLE_EQ(positive.d[0], 12.0);
  EXPECT_DOUBLE_EQ(positive.d[1], 8.0 * std::log(2.0));
}

}  // namespace

namespace {

// The single-speed head twin along Q, N, S and, in the same call, along each coefficient and each
// spline value and slope (their derivative arrays seeded), against central differences.
TEST_F(PumpCurves, HeadTwinAlongEveryActiveInput) {
  for (qr_int form : {1, -3}) {
    SCOPED_TRACE(form);
    // Directions: 0 Q, 1 N, 2 S, 3-6 C(1..4), 7-9 F(1..3), 10-12 D(1..3).
    const qr_int g_p = 13, ld = 13;
    // Copies that can be changed, since the difference loop below shifts single entries in place.
    std::vector<double> c = kCubic, f = kValues, d = kSlopes;
    double q = 1.7, n = 1.3, s = 0.8;
    std::vector<double> gq(ld, 0.0), gn(ld, 0.0), gs(ld, 0.0), gc(4 * ld, 0.0), gf(3 * ld, 0.0), gd(3 * ld, 0.0);
    gq[0] = gn[1] = gs[2] = 1.0;
    // Derivative arrays hold ld directions per entry, one entry after another. C(3), at i = 2, is
    // direction 5, so its seed sits at 5 + 13 * 2 = 31.
    for (int i = 0; i < 4; ++i) gc[static_cast<std::size_t>(3 + i + ld * i)] = 1.0;
    for (int i = 0; i < 3; ++i)
      gf[static_cast<std::size_t>(7 + i + ld * i)] = gd[static_cast<std::size_t>(10 + i + ld * i)] = 1.0;
    double y = 0, gy[13] = {};
    qr_int err = 0, lun = kMessageUnit;
    G_KAV_PUMPHD(&g_p, &form, c.data(), gc.data(), &ld, f.data(), gf.data(), &ld, kKnots.data(), d.data(), gd.data(),
                 &ld, &q, gq.data(), &ld, &n, gn.data(), &ld, &s, gs.data(), &ld, &y, gy, &ld, kCurvesPumpName.data(),
                 &lun, &lun, &err, static_cast<qr_len>(kCurvesPumpName.size()));
    EXPECT_EQ(err, 0);
    // It takes no arguments: it captures the inputs by reference and so sees whatever the loop has
    // just shifted.
    auto base = [&]() {
      double h = 0;
      qr_int e = 0;
      KAV_PUMPHD(&form, c.data(), f.data(), kKnots.data(), d.data(), &q, &n, &s, &h, kCurvesPumpName.data(), &lun,
                 &lun, &e, static_cast<qr_len>(kCurvesPumpName.size()));
      return h;
    };
    EXPECT_EQ(y, base());
    // The order must match the direction numbers seeded above, because gy[k] is compared with the
    // difference along input[k].
    std::vector<double*> input = {&q, &n, &s, &c[0], &c[1], &c[2], &c[3], &f[0], &f[1], &f[2], &d[0], &d[1], &d[2]};
    for (std::size_t k = 0; k < input.size(); ++k) {
      double& v = *input[k];
      // The step is fixed from the unshifted value before v changes, so both sides move by the
      // same amount.
      const double keep = v, h = 1e-6 * std::max(1.0, std::fabs(v));
      v = keep + h;
      const double up = base();
      v = keep - h;
      const double down = base();
      // Put back before the next input, or later differences would be taken around a shifted
      // point.
      v = keep;
      const double diff = (up - down) / (2 * h);
      EXPECT_NEAR(gy[k], diff, 1e-6 * (1 + std::fabs(diff))) << "input " << k;
    }
  }
}

}  // namespace
