// KAV_D86 and KAV_D1160 against numbers computed outside the project from the correlations'
// published tables (40-digit arithmetic), at segment boundaries, at the cracking threshold, on
// flat and falling segments, and the power correlation against its published forward form.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qrorb/assay.h"

namespace qrorb::test {
namespace {

// A TBP curve at 0.05, 5, 10, 30, 50, 70, 90, 95 and 99.95 percent (R), and requested points on it.
const std::vector<double> kT9 = {560, 620, 650, 720, 790, 860, 950, 990, 1060};
const std::vector<double> kPct = {5, 10, 20, 30, 50, 60, 90, 95, 100, 105};
const std::vector<double> kTbp = {620, 650, 685, 720, 790, 825, 950, 990, 1060, 1080};

std::vector<double> d86(const std::vector<double>& t9, const std::vector<double>& pct, std::vector<double> t,
                        qr_int cracking, qr_int method) {
  const qr_int n = static_cast<qr_int>(pct.size());
  KAV_D86(t9.data(), pct.data(), &n, t.data(), &cracking, &method, nullptr);
  return t;
}

std::vector<double> d1160(const std::vector<double>& t9, const std::vector<double>& pct, std::vector<double> t) {
  const qr_int n = static_cast<qr_int>(pct.size());
  KAV_D1160(t9.data(), pct.data(), &n, t.data(), nullptr, nullptr);
  return t;
}

void expect_close(const std::vector<double>& got, const std::vector<double>& want, const char* label) {
  ASSERT_EQ(got.size(), want.size()) << label;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-10 * std::fabs(want[i])) << label << " " << i;
}

TEST(CurveConversions, GoldenNumbers) {
  struct Case {
    const char* label;
    qr_int cracking, method;
    std::vector<double> want;
  };
  const std::vector<double> standard = {679.25584310616728, 698.32600592150061,
                                        720.44988347388061, 742.57376102626061,
                                        792.83993570974061, 820.26447108449061,
                                        929.25134466546061, 961.85531224549698,
                                        1018.9122555105606, 1080.0};
  const std::vector<Case> cases = {
      {"standard", 0, 1, standard},
      {"standard, cracking removed",
       1,
       1,
       {679.25584310616728, 698.32600592150061, 720.44988347388061, 742.57376102626061, 792.83993570974061,
        820.26447108449061, 929.25134466546061, 956.08695522635581, 1008.6832667675081, 1061.7648697964501}},
      {"power",
       0,
       2,
       {673.82766483354288, 694.64438417045839, 715.10513050005727, 735.56587682965615, 786.01596977835997,
        814.71143163538298, 932.23512938616311, 954.5671051569918, 993.648062755942, 1080.0}},
      {"power, cracking removed",
       1,
       2,
       {673.82766483354288, 694.64438417045839, 715.10513050005727, 735.56587682965615, 786.01596977835997,
        814.71143163538298, 932.23512938616311, 949.21473005547499, 985.68549450069802, 1061.7648697964501}},
      // Any method but 2 is the standard correlation.
      {"method 0", 0, 0, standard},
  };
  for (const auto& c : cases) expect_close(d86(kT9, kPct, kTbp, c.cracking, c.method), c.want, c.label);
  // Below 50 percent only; 50 percent and above come back as they went in.
  expect_close(d1160(kT9, kPct, kTbp),
               {653.20498610459244, 670.46638556757541, 700.27893660394136, 730.12110885062052, 790, 825, 950, 990,
                1060, 1080},
               "D1160");
}

TEST(CurveConversions, PointsOnABoundaryBelongToTheLowerSegment) {
  // Requested temperatures off the curve, so that the two segments would give different values.
  const std::vector<double> pct = {10, 30, 50, 70, 90}, t = {655, 725, 795, 865, 955};
  expect_close(d86(kT9, pct, t, 0, 1),
               {701.50436639072284, 745.7343149623149, 796.43037675856061, 851.60679722706204, 933.78258567691728},
               "standard");
  expect_close(d86(kT9, pct, t, 0, 2),
               {698.11383739327765, 738.48884059102741, 789.61954784612453, 847.50624518626642, 937.17003138026072},
               "power");
  expect_close(d1160(kT9, pct, t), {673.34739395842019, 734.38669694674776, 795, 865, 955}, "D1160");
}

TEST(CurveConversions, CrackingChangesOnlyPointsAboveTheThreshold) {
  // Points above 100 percent are not converted, so the correction meets them as they are. At the
  // threshold the correction removes 10^(0.00473 475 - 1.587) = 4.5682 F.
  const double at = 459.67 + 479.5682;
  const std::vector<double> pct = {105, 105, 105}, t = {at - 1e-6, at + 1e-6, 700.0};
  const std::vector<double> r = d86(kT9, pct, t, 1, 1);
  EXPECT_EQ(r[0], t[0]);
  EXPECT_NEAR(r[1], 459.67 + 475.0, 2e-3);
  EXPECT_EQ(r[2], 700.0);
  // Flag 0 (and below) leaves every point alone.
  EXPECT_EQ(d86(kT9, pct, t, 0, 1), t);
  EXPECT_EQ(d86(kT9, pct, t, -1, 1), t);
}

TEST(CurveConversions, FlatAndFallingSegmentsGiveTheirLowerAnchor) {
  // 30 percent at the 10 percent temperature (flat), then below it (falling).
  for (const double t30 : {650.0, 640.0}) {
    std::vector<double> t9 = kT9;
    t9[3] = t30;
    const std::vector<double> pct = {15, 20, 25, 30.0001};
    const std::vector<double> t = {600, 660, 700, t30};
    for (const qr_int method : {1, 2}) {
      const std::vector<double> r = d86(t9, pct, t, 0, method);
      // Every point of segment 2 gets D86 at 10 percent, D(30) - dD2; the point just above 30
      // percent gives D(30).
      EXPECT_EQ(r[0], r[1]);
      EXPECT_EQ(r[1], r[2]);
      // The standard correlation's difference is 0 for dT <= 0; the power form keeps the sign.
      const double dd2 = method == 2 ? -std::pow((650.0 - t30) / 4.9004, 1.395790296465859) : 0.0;
      EXPECT_NEAR(r[3] - r[0], dd2, 1e-9) << "t30 " << t30 << " method " << method;
    }
    const std::vector<double> r = d1160(t9, pct, t);
    EXPECT_EQ(r[0], r[1]);
    EXPECT_EQ(r[1], r[2]);
  }
}

TEST(CurveConversions, PowerCorrelationInvertsThePublishedForwardForm) {
  // The published forward correlation: TBP difference = A (D86 difference)^B per segment, and
  // t50(TBP) = 0.8718 t50(D86)^1.0258 in F. The routine's exponents are the reciprocals of these
  // B, except in segment 1, where it uses 1/0.604244 and the tables give B = 0.60244.
  const double a[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
  const double b[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};
  const std::vector<double> pct = {0.05, 10, 30, 50, 70, 90, 100};
  const std::vector<double> tbp = {kT9[0], kT9[2], kT9[3], kT9[4], kT9[5], kT9[6], kT9[8]};
  const std::vector<double> d = d86(kT9, pct, tbp, 0, 2);
  EXPECT_NEAR(0.8718 * std::pow(d[3] - 459.67, 1.0258) + 459.67, kT9[4], 1e-10 * kT9[4]);
  for (int s = 1; s < 6; ++s) {
    const double dt = tbp[s + 1] - tbp[s];
    EXPECT_NEAR(a[s] * std::pow(d[s + 1] - d[s], b[s]), dt, 1e-11 * dt) << "segment " << s + 1;
  }
  // Segment 1 is off by the exponents' ratio: A (dT / A)^(0.60244 / 0.604244).
  const double dt1 = tbp[1] - tbp[0];
  const double forward1 = a[0] * std::pow(d[1] - d[0], b[0]);
  EXPECT_NEAR(forward1, a[0] * std::pow(dt1 / a[0], 0.60244 * 1.654960578839012), 1e-10 * dt1);
  EXPECT_GT(std::fabs(forward1 - dt1), 0.1);
}

TEST(CurveConversions, NoRequestedPoints) {
  std::vector<double> t = {123.0};
  const qr_int n = 0, flag = 1, method = 2;
  KAV_D86(kT9.data(), kPct.data(), &n, t.data(), &flag, &method, nullptr);
  KAV_D1160(kT9.data(), kPct.data(), &n, t.data(), nullptr, nullptr);
  EXPECT_EQ(t[0], 123.0);
}

}  // namespace
}  // namespace qrorb::test
