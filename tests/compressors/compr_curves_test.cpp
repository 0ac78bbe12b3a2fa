// Performance curves against hand-computed values of each form, flow code and corrected mode.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "models/compressors/compr_curves.h"
#include "qrorb/host_records.hpp"

namespace qrorb::test {
namespace {

using compr::CurveInputs;
using compr::CurveRecord;
using Record = std::array<compr::Int, 8>;

CurveInputs<double> inputs(const double* coef, const double* speeds) {
  CurveInputs<double> in;
  in.coef = coef;
  in.speeds = speeds;
  in.q = 2.0, in.m = 3.0, in.n = 100.0, in.d = 0.5, in.mw = 16.0, in.v = 8.0;
  in.delta = 2.0, in.theta = 4.0;
  return in;
}

TEST(ComprCurves, PolynomialIgnoresFlowCodeModeAndLines) {
  const double c[8] = {0, 0, 0, 0, 0, 0, 0, 1};  // Q^4
  const double speeds[2] = {100.0, 200.0};
  for (compr::Int mode : {0, 3, 5})
    for (const Record& r : {Record{1, 1, 1, 0, 8, 0, 1, 0}, Record{1, 3, 3, 0, 8, 1, 2, 0}}) {
      CurveInputs<double> in = inputs(c, speeds);
      in.mode = mode;
      double y = -1.0;
      compr::line_curve_value(CurveRecord{r.data()}, in, true, y);
      EXPECT_DOUBLE_EQ(y, 16.0) << "mode " << mode;
    }
}

TEST(ComprCurves, TwoSpeedLinesInterpolateAndExtrapolate) {
  const double c[8] = {10, 0, 0, 0, 20, 0, 0, 0};  // two constant cubics: 10 and 20
  const double speeds[2] = {100.0, 200.0};
  const Record r{2, 1, 1, 0, 4, 0, 2, 0};
  const struct { double n, y; } cases[] = {{100, 10}, {150, 15}, {250, 25}, {50, 5}};
  for (const auto& k : cases) {
    CurveInputs<double> in = inputs(c, speeds);
    in.n = k.n;
    double y = 0.0;
    compr::line_curve_value(CurveRecord{r.data()}, in, false, y);
    EXPECT_DOUBLE_EQ(y, k.y) << "N = " << k.n;
  }
  // MODE 5 interpolates at N / sqrt(theta): 300 / 2 = 150
  CurveInputs<double> in = inputs(c, speeds);
  in.n = 300.0;
  in.mode = 5;
  double y = 0.0;
  compr::line_curve_value(CurveRecord{r.data()}, in, false, y);
  EXPECT_DOUBLE_EQ(y, 15.0);
}

TEST(ComprCurves, SingleScaledLineAndResultCodes) {
  const double c[5] = {1.0, 1.0, 0.0, 0.0, 2.0};  // 1 + x, exponent 2
  const double speeds[1] = {50.0};
  struct Case {
    compr::Int flow, result;
    bool head;
    double expected;
  };
  // N = 100, S_1 = 50: x = Q S_1 / N = 1 for flow 1; (N / S_1)^2 = 4
  const Case cases[] = {{1, 1, true, 2.0 * 4.0},
                        {1, 5, true, 2.0},
                        {1, 5, false, 2.0 * 4.0},
                        {2, 1, true, (1.0 + 2.0 / 6000.0) * 4.0},  // flow 2 is not scaled
                        {4, 3, true, (1.0 + 1.5) * 4.0}};
  for (const Case& k : cases) {
    const Record r{2, k.flow, k.result, 0, 5, 1, 1, 0};
    CurveInputs<double> in = inputs(c, speeds);
    double y = 0.0;
    compr::line_curve_value(CurveRecord{r.data()}, in, k.head, y);
    EXPECT_NEAR(y, k.expected, 1e-12) << "flow " << k.flow << " result " << k.result;
  }
  // result 3 with MODE 5: the flow corrected by sqrt(theta)/delta = 1, the value times delta sqrt(theta)
  const Record r{2, 1, 3, 0, 5, 0, 1, 0};
  CurveInputs<double> in = inputs(c, speeds);
  in.mode = 5;
  double y = 0.0;
  compr::line_curve_value(CurveRecord{r.data()}, in, true, y);
  EXPECT_DOUBLE_EQ(y, 3.0 * 4.0);
}

TEST(ComprCurves, SurgeFlowCodes) {
  const double c[3] = {10.0, 0.0, 0.0};
  const double speeds[2] = {100.0, 200.0};
  const Record quadratic1{1, 1, 0, 0, 3, 0, 0, 0}, quadratic4{1, 4, 0, 0, 3, 0, 0, 0};
  CurveInputs<double> in = inputs(c, speeds);
  in.mode = 5;
  double y = 0.0;
  compr::surge_value(CurveRecord{quadratic1.data()}, in, 2, y);
  EXPECT_DOUBLE_EQ(y, 10.0);  // flow code 1: never corrected
  compr::surge_value(CurveRecord{quadratic4.data()}, in, 2, y);
  EXPECT_DOUBLE_EQ(y, 10.0 * 8.0 / 16.0 * 2.0 / 2.0);  // times v/MW delta/sqrt(theta)
  // form 3 from coefficients, MODE 5, flow 2: at N/sqrt(theta) = 150, times 60 * 150
  const double points[2] = {10.0, 20.0};
  const Record table{3, 2, 0, 0, 2, 0, 0, 0};
  CurveInputs<double> t = inputs(points, speeds);
  t.n = 300.0;
  t.mode = 5;
  compr::surge_value(CurveRecord{table.data()}, t, 2, y);
  EXPECT_DOUBLE_EQ(y, 15.0 * 60.0 * 150.0);
  // form 2 scaled with S_1 below the speed floor: the continued ratio
  const double tiny[1] = {0.0};
  const Record scaled{2, 1, 0, 0, 1, 1, 0, 0};
  CurveInputs<double> s = inputs(c, tiny);
  s.n = 1.0;
  compr::surge_value(CurveRecord{scaled.data()}, s, 1, y);
  EXPECT_NEAR(y, 10.0 * (1.0 / compr::kSpeedFloor + 1.0 / compr::kSpeedFloor), 1e-6);
}

// A single-line table: knots 0, 1, 2; pieces 1 + t and 2 + 2t (beyond the last knot the last
// piece continues: t = 2 at Q = 3). Header, then the line's block of
// 6 n_1 words (knots from B + n_1, coefficients from B + 2 n_1).
TEST(ComprCurves, TableLineReadsItsPiecesAndRefusesTablesOutsideTheArray) {
  const compr::Int h = host::plex_reserve(3 + 6 * 3 + 1);
  ASSERT_GT(h, 0);
  const compr::Int b = h + 3;
  WKS_PLEX[h - 1].i = b;
  WKS_PLEX[h + 1].i = 3;  // n_1
  const double knots[3] = {0, 1, 2}, coef[8] = {1, 1, 0, 0, 2, 2, 0, 0};
  for (int i = 0; i < 3; ++i) WKS_PLEX[b + 3 + i - 1].r = knots[i];
  for (int i = 0; i < 8; ++i) WKS_PLEX[b + 6 + i - 1].r = coef[i];
  const double speeds[1] = {100.0};
  const struct { double q, y; } cases[] = {{1.5, 3.0}, {3.0, 6.0}, {-1.0, 0.0}, {0.5, 1.5}};
  const Record r{3, 1, 1, 0, 4, 0, 1, h};
  for (const auto& k : cases) {
    CurveInputs<double> in = inputs(nullptr, speeds);
    in.q = k.q;
    double y = -7.0;
    compr::line_curve_value(CurveRecord{r.data()}, in, true, y);
    EXPECT_DOUBLE_EQ(y, k.y) << "Q = " << k.q;
  }
  const Record outside{3, 1, 1, 0, 4, 0, 1, QRORB_PLEX_WORDS - 1}, no_lines{3, 1, 1, 0, 4, 0, 0, h};
  WKS_PLEX[h + 1].i = 1;  // one knot
  for (const Record& bad : {r, outside, no_lines}) {
    CurveInputs<double> in = inputs(nullptr, speeds);
    double y = -7.0;
    compr::line_curve_value(CurveRecord{bad.data()}, in, true, y);
    EXPECT_EQ(y, -7.0);
    EXPECT_FALSE(compr::curve_table_valid(CurveRecord{bad.data()}, false));
  }
}

// A header whose words point far outside the work array (a first data word, words per line or
// knots beyond it) is refused before any position is formed from them.
TEST(ComprCurves, TableHeaderOutsideTheArrayIsRefused) {
  const compr::Int h = host::plex_reserve(4);
  ASSERT_GT(h, 0);
  const compr::Int huge = compr::Int{1} << 61;
  const struct {
    compr::Int b, m, n1, n2;
  } headers[] = {{huge, 2, 2, 2}, {h, huge, 2, 2}, {h, 2, huge, 2}, {h, 2, 2, -huge}};
  for (const auto& k : headers) {
    WKS_PLEX[h - 1].i = k.b, WKS_PLEX[h].i = k.m, WKS_PLEX[h + 1].i = k.n1, WKS_PLEX[h + 2].i = k.n2;
    const Record r{3, 1, 1, 0, 4, 0, 2, h};
    EXPECT_FALSE(compr::curve_table_valid(CurveRecord{r.data()}, false));
  }
}

// The twin (the same template on the forward-mode type) against central differences in N, Q and
// theta, on a corrected two-line head curve and a scaled single line.
TEST(ComprCurves, TwinAgainstDifferences) {
  const double c[8] = {10, 0.5, 0.1, 0.01, 20, 0.3, 0.2, 0.02};
  const double speeds[2] = {100.0, 200.0};
  for (const Record& r : {Record{2, 2, 1, 0, 4, 0, 2, 0}, Record{2, 1, 1, 0, 5, 1, 1, 0}}) {
    auto value = [&](double n, double q, double theta) {
      CurveInputs<double> in = inputs(c, speeds);
      in.n = n, in.q = q, in.theta = theta, in.mode = 5;
      double y = 0.0;
      compr::line_curve_value(CurveRecord{r.data()}, in, true, y);
      return y;
    };
    const ad::WidthScope width(3);
    using ad::Fwd;
    Fwd fc[8], fs[2];
    for (int i = 0; i < 8; ++i) fc[i] = Fwd(c[i]);
    for (int i = 0; i < 2; ++i) fs[i] = Fwd(speeds[i]);
    CurveInputs<Fwd> in;
    in.coef = fc, in.speeds = fs, in.mode = 5;
    in.q = Fwd(2.0), in.m = Fwd(3.0), in.n = Fwd(130.0), in.d = Fwd(0.5), in.mw = Fwd(16.0), in.v = Fwd(8.0);
    in.delta = Fwd(2.0), in.theta = Fwd(1.21);
    in.n.d[0] = 1.0, in.q.d[1] = 1.0, in.theta.d[2] = 1.0;
    Fwd y;
    compr::line_curve_value(CurveRecord{r.data()}, in, true, y);
    const double h = 1e-6;
    auto tol = [](double d) { return 1e-7 * (1.0 + std::fabs(d)); };
    EXPECT_DOUBLE_EQ(y.v, value(130.0, 2.0, 1.21));
    EXPECT_NEAR(y.d[0], (value(130.0 + h, 2.0, 1.21) - value(130.0 - h, 2.0, 1.21)) / (2 * h), tol(y.d[0]));
    EXPECT_NEAR(y.d[1], (value(130.0, 2.0 + h, 1.21) - value(130.0, 2.0 - h, 1.21)) / (2 * h), tol(y.d[1]));
    EXPECT_NEAR(y.d[2], (value(130.0, 2.0, 1.21 + h) - value(130.0, 2.0, 1.21 - h)) / (2 * h), tol(y.d[2]));
  }
}

}  // namespace
}  // namespace qrorb::test
