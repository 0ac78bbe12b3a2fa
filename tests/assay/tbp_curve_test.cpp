// KAV_TBP's linear curve on the documented cases, its bad input, and the boxes of the refinement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/host_fixture.h"
#include "tbp_fixture.h"

namespace qrorb::test {
namespace {

const std::string kRefinementBox =
    "\n"
    "     +---------------------- ERROR ---------------------+\n"
    "\n"
    "       Error computing TBP using exponential algorithm \n"
    "\n"
    "     +--------------------------------------------------+\n";

std::string repeated(const std::string& s, int times) {
  std::string r;
  for (int i = 0; i < times; ++i) r += s;
  return r;
}

struct LinearCase {
  const char* label;
  TbpStream stream;
  std::vector<double> pct;
  TbpSettings settings;
  std::vector<double> expected;
};

class TbpLinear : public HostFixture {};

TEST_F(TbpLinear, DocumentedCases) {
  const TbpSettings linear, merge4 = linear.with_tolerance(4.0), left3 = linear.with_left_out(3),
                            weight = linear.with_basis(2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Fractions 0.499, 0.5, 0.001: the last middle at 0.9995 lies above FP = 99 percent.
  const double at99 = 600.0 + 100.0 * (0.99 - 0.749) / (0.9995 - 0.749);
  const std::vector<LinearCase> cases = {
      {"one component", {{2.0}, {600.0}}, {0.5, 30, 50, 99.9}, {}, {600, 600, 600, 600}},
      {"one present of three", {{0.0, 1.0, 0.0}, {500, 600, 700}}, {1, 50, 60, 99}, {}, {600, 600, 600, 600}},
      // Middles at 0.25 and 0.75: the lighter's boiling point up to 75 percent.
      {"two equal", {{0.5, 0.5}, {500, 700}}, {10, 50, 75, 75.5, 99}, {}, {500, 500, 500, 700, 700}},
      // Middles at 1/6, 1/2, 5/6.
      {"three equal", {{1, 1, 1}, {500, 600, 700}}, {60}, {}, {630}},
      // 504 R joins the 500 R point (a difference equal to the tolerance merges): 50 percent lies
      // below the second middle (0.625) and gets the initial point's temperature; unmerged it
      // would be 504 + 96 (0.5 - 0.375)/0.25 = 552.
      {"merged within tolerance", {{1, 1, 1, 1}, {500, 504, 600, 700}}, {50, 75}, merge4, {500, 650}},
      {"unmerged", {{1, 1, 1, 1}, {500, 504, 600, 700}}, {50, 75}, {}, {552, 650}},
      {"left out", {{1, 1, 5}, {500, 600, 700}}, {50, 80}, left3, {500, 600}},
      {"clamped to FP", {{0.499, 0.5, 0.001}, {500, 600, 700}}, {99, 99.5, 100}, {}, {at99, at99, at99}},
      // 80 percent lies on the second interval; 40 percent after it is extrapolated on that
      // interval, not searched from the start (which would give 500).
      {"smaller after larger", {{1, 1, 1}, {500, 600, 700}}, {80, 40}, {}, {690, 570}},
      // Weight basis: molecular weights 1 and 3 give fractions 1/4 and 3/4 (middles 0.125,
      // 0.625); the densities are not read.
      {"weight basis", {{0.5, 0.5}, {500, 700}, {1, 3}, {nan, nan}}, {50, 62.5, 70}, weight, {500, 500, 700}},
      // Volume basis: densities 1 and 3 give fractions 3/4 and 1/4 (middles 0.375, 0.875).
      {"volume basis", {{0.5, 0.5}, {500, 700}, {1, 1}, {1, 3}}, {80, 90}, {}, {500, 700}},
      // The boiling order comes from the caller: component 2 boils first.
      {"caller's order", {{1, 1, 1}, {600, 500, 700}, {}, {}, {2, 1, 3}}, {60}, {}, {630}},
      // One present of three listed out of boiling order: the absent 700 R component comes after
      // the first present position and adds nothing to the curve, as in "one present of three".
      {"one present, list out of order", {{0.0, 0.0, 1.0}, {700, 500, 600}}, {10, 40, 60, 90}, {},
       {600, 600, 600, 600}},
  };
  for (const auto& c : cases) {
    qr_int ierr = 0;
    const std::vector<double> t = tbp_temperatures(c.stream, c.pct, c.settings, &ierr);
    EXPECT_EQ(ierr, 0) << c.label;
    ASSERT_EQ(t.size(), c.expected.size()) << c.label;
    for (std::size_t i = 0; i < t.size(); ++i)
      EXPECT_NEAR(t[i], c.expected[i], 1e-9) << c.label << " at " << c.pct[i];
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(TbpLinear, PointsOfTwoEqualComponentsAndALeftOutOne) {
  TbpSettings set;
  set.left_out = 2;
  TbpArrays a({{0.5, 9.0, 0.5}, {500, 600, 700}}, {50}, set);
  a.run(set);
  EXPECT_EQ(a.ierr, 0);
  EXPECT_DOUBLE_EQ(a.amt[1], 0.0);
  // The left-out component is a point of its own with fraction 0, between the other two.
  EXPECT_DOUBLE_EQ(a.cum[0], 0.25);
  EXPECT_DOUBLE_EQ(a.cum[1], 0.25);
  EXPECT_DOUBLE_EQ(a.cum[2], 0.75);
}

TEST_F(TbpLinear, BadInputCountsOneAndWritesNoTemperature) {
  for (const auto& c : bad_tbp_inputs()) {
    TbpArrays a(c.stream, {10, 50}, c.settings);
    a.ierr = 2;
    a.run(c.settings);
    EXPECT_EQ(a.ierr, 3) << c.label;
    EXPECT_EQ(a.temps, std::vector<double>(2, -1.0)) << c.label;
    EXPECT_EQ(a.cum, std::vector<double>(a.cum.size(), -1.0)) << c.label;
  }
  EXPECT_EQ(messages(), "");
}

// KAV_TBPPNT on coefficients of the caller's choosing: the evaluation's failure paths end,
// each with its box and count.
struct Evaluation {
  std::vector<double> temps, coef;
  qr_int ierr = 0;
};

Evaluation evaluate(std::vector<double> coef, std::vector<double> pct, double linear, qr_int nord) {
  EvaluationCall c(std::move(coef), std::move(pct), linear, nord);
  c.run();
  return {c.temps, c.coef, c.ierr};
}

class TbpEvaluation : public HostFixture {};

TEST_F(TbpEvaluation, NewtonCycleEndsAfterOneHundredSteps) {
  // z = 2 - 2x + x^3 at 50 percent (zP = 0): Newton from x = 0 cycles 0, 1, 0, ... with
  // residuals 2 and 1. Steps 31 to 100 are reported; the 100th lands on 0.
  const Evaluation e = evaluate({2.0, -2.0, 0.0, 1.0}, {50}, 0.0, 3);
  EXPECT_EQ(e.ierr, 70);
  EXPECT_EQ(e.temps[0], 0.0);
  EXPECT_EQ(messages(), repeated(kRefinementBox, 70));
}

TEST_F(TbpEvaluation, ZeroSlopeEndsWithOneBox) {
  // z = 1 + x^3 has slope 0 at the start x = 0.
  const Evaluation e = evaluate({1.0, 0.0, 0.0, 1.0}, {50}, 0.0, 3);
  EXPECT_EQ(e.ierr, 1);
  EXPECT_EQ(e.temps[0], 0.0);
  EXPECT_EQ(messages(), kRefinementBox);
}

TEST_F(TbpEvaluation, OneTermLeftKeepsTheLinearTemperaturesWithOneBox) {
  for (const auto& coef : std::vector<std::vector<double>>{{5.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}) {
    clear(kMessageUnit);
    const Evaluation e = evaluate(coef, {10, 50, 90}, 650.0, 2);
    EXPECT_EQ(e.ierr, 1);
    EXPECT_EQ(e.temps, std::vector<double>(3, 650.0));
    EXPECT_EQ(messages(), kRefinementBox);
  }
}

TEST_F(TbpEvaluation, LinearAndQuadraticInverses) {
  // z = -1 + x: x = zP + 1. At 50 percent zP = 0, so T = 519.67.
  EXPECT_DOUBLE_EQ(evaluate({-1.0, 1.0}, {50}, 600.0, 1).temps[0], 519.67);
  // z = x^2 - 1 has the roots x = +-1 at zP = 0: the one nearer the linear temperature.
  EXPECT_DOUBLE_EQ(evaluate({-1.0, 0.0, 1.0}, {50}, 400.0, 2).temps[0], 519.67);
  EXPECT_DOUBLE_EQ(evaluate({-1.0, 0.0, 1.0}, {50}, -400.0, 2).temps[0], -519.67);
  // Equally far: the second root (-519.67).
  EXPECT_DOUBLE_EQ(evaluate({-1.0, 0.0, 1.0}, {50}, 0.0, 2).temps[0], -519.67);
  // z = 1 + x + x^2 never reaches 0: the signed root of the discriminant -3 is -sqrt(3), and of
  // the two values it gives, (-1 -+ sqrt 3)/2 519.67, the nearer one is taken.
  const double s3 = std::sqrt(3.0);
  EXPECT_NEAR(evaluate({1.0, 1.0, 1.0}, {50}, 400.0, 2).temps[0], 519.67 * (s3 - 1.0) / 2.0, 1e-9);
  EXPECT_NEAR(evaluate({1.0, 1.0, 1.0}, {50}, -400.0, 2).temps[0], -519.67 * (s3 + 1.0) / 2.0, 1e-9);
  // z = -1 + x^3: Newton's method from above the root x = 1 iterates to it; from x = 0.5 below it
  // the residual -0.875 is negative and ends the iteration after its one step.
  EXPECT_NEAR(evaluate({-1.0, 0.0, 0.0, 1.0}, {50}, 1.5 * 519.67, 3).temps[0], 519.67, 1e-9);
  EXPECT_NEAR(evaluate({-1.0, 0.0, 0.0, 1.0}, {50}, 0.5 * 519.67, 3).temps[0], 519.67 * (0.5 + 0.875 / 0.75), 1e-9);
  // A trailing zero coefficient lowers the count for the later percentages too: z = -1 + x.
  const Evaluation e = evaluate({-1.0, 1.0, 0.0}, {50, 50}, 600.0, 2);
  EXPECT_DOUBLE_EQ(e.temps[0], 519.67);
  EXPECT_DOUBLE_EQ(e.temps[1], 519.67);
  EXPECT_EQ(messages(), "");
}

TEST_F(TbpEvaluation, OrdersWithoutATermToInvertKeepTheLinearTemperatures) {
  // Order 0 fits a constant and order -1 nothing at all: either way no temperature follows, and
  // each call writes one box and counts one error, after fits that succeed.
  const TbpStream s = twenty_components();
  const std::vector<double> pct = {10, 50, 90}, linear = tbp_temperatures(s, pct, {});
  for (const qr_int method : {2, 3})
    for (const qr_int order : {0, -1}) {
      clear(kMessageUnit);
      qr_int ierr = 0;
      EXPECT_EQ(tbp_temperatures(s, pct, TbpSettings{}.with_method(method, order), &ierr), linear)
          << "method " << method << ", order " << order;
      EXPECT_EQ(ierr, 1) << "method " << method << ", order " << order;
      EXPECT_EQ(messages(), kRefinementBox) << "method " << method << ", order " << order;
    }
  EXPECT_EQ(captured(kStdout), "");
}

TEST_F(TbpEvaluation, MethodThreeWithOnePointKeepsTheBoilingPoint) {
  qr_int ierr = 0;
  const std::vector<double> t = tbp_temperatures({{1.0}, {640.0}}, {10, 50, 90}, TbpSettings{}.with_method(3), &ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(t, std::vector<double>(3, 640.0));
  EXPECT_EQ(messages(), kRefinementBox);
}

TEST_F(TbpEvaluation, WindowsThatCannotGrowEnd) {
  // A window width of 0 stays 0 when widened, and amounts that are not numbers put no point in
  // any window: both end with the points they hold (none), whose fit has no term to invert.
  const TbpStream s{{1, 2, 3, 4}, {500, 600, 700, 800}};
  const std::vector<double> linear = tbp_temperatures(s, {20, 50, 80}, {});
  TbpSettings closed = TbpSettings{}.with_method(2);
  closed.window = 0.0;
  qr_int ierr = 0;
  EXPECT_EQ(tbp_temperatures(s, {20, 50, 80}, closed, &ierr), linear);
  EXPECT_EQ(ierr, 1);
  TbpStream unknown = s;
  unknown.x[1] = std::numeric_limits<double>::quiet_NaN();
  for (const qr_int method : {2, 3}) {
    ierr = 0;
    tbp_temperatures(unknown, {20, 50, 80}, TbpSettings{}.with_method(method), &ierr);
    EXPECT_GE(ierr, 1) << "method " << method;
  }
}

TEST_F(TbpEvaluation, RefusedFitsAreReportedAndStayWithinTheArrays) {
  // Method 3 with four components: U has four rows (twelve entries) and the fit needs fifteen
  // rows. The fit refuses with its own box on the standard output; the curve then evaluates the
  // coefficients as they stand (zero: one term, the linear temperatures).
  TbpSettings set;
  set.method = 3;
  set.np = 3;
  const TbpStream s{{1, 2, 3, 4}, {500, 600, 700, 800}};
  const std::vector<double> linear = tbp_temperatures(s, {20, 50, 80}, {});
  TbpArrays a(s, {20, 50, 80}, set);
  a.run(set);
  EXPECT_EQ(a.ierr, 2);
  EXPECT_EQ(a.temps, linear);
  EXPECT_EQ(messages(), repeated(kRefinementBox, 2));
  EXPECT_EQ(captured(kStdout),
            "\n     +---------------------- ERROR ---------------------+\n\n"
            "       TBP SVD called with parameter ,MAX_DATA (  4) exceeded.\n\n"
            "     +--------------------------------------------------+\n");

  // Method 2 with more terms than coefficients: every fit refuses (MAX_PARAM); the linear
  // temperatures stand.
  clear(kMessageUnit);
  clear(kStdout);
  TbpSettings wide;
  wide.method = 2;
  wide.nord = 3;
  wide.np = 3;
  TbpArrays b(s, {20, 50, 80}, wide);
  b.run(wide);
  EXPECT_EQ(b.ierr, 3);
  EXPECT_EQ(b.temps, linear);
  EXPECT_EQ(messages(), repeated(kRefinementBox, 3));
}

}  // namespace
}  // namespace qrorb::test
