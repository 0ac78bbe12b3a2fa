// The packing fits against values worked by hand from their published coefficients, the guarded
// logarithm's continuation, the structured fit at a dry section (a = 0) and readings of the
// generalized pressure-drop chart for dumped packing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/active.h"
#include "framework/twin.h"
#include "models/hydraulics/packing_fits.h"
#include "models/hydraulics/packing_twins.h"
#include "qrorb/hydraulics.h"

namespace {

using qrorb::hydraulics::guarded_log;

double dump(double a, double c) {
  double y = 0.0;
  KAV_DPDUMP(&y, &a, &c);
  return y;
}
double struc(double a, double c) {
  double y = 0.0;
  KAV_DPSTRUC(&y, &a, &c);
  return y;
}

TEST(PackingFits, HandWorkedValues) {
  struct Case {
    const char* what;
    double got, want, tol;
  } cases[] = {
      {"dumped (0.1, 1)", dump(0.1, 1.0), 0.2455545178356, 1e-12},
      {"structured (0.1, 1)", struc(0.1, 1.0), 0.3614146579277, 1e-12},
      {"L(0)", guarded_log(0.0), -23.7189981106, 1e-9},
      // c = 0 leaves P0(a) = -1.16691 - 0.58846 a + 0.521335 a^2 - 0.08629 a^4 - 0.23719 ln a.
      {"dumped (0.5, 0)", dump(0.5, 0.0),
       -1.16691 - 0.58846 * 0.5 + 0.521335 * 0.25 - 0.08629 * 0.0625 - 0.23719 * std::log(0.5), 1e-12},
      // The structured fit read the other way: c linear in ln Y.
      {"structured inverse",
       struc(0.05, 0.564662907 - 9.82797e-4 / 0.05 - 0.31472765 * std::log(0.05) +
                       std::log(0.8) * (0.094740392 + 4.66172e-4 / 0.05 - 0.076110372 * std::log(0.05))),
       0.8, 1e-12},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, c.tol) << c.what;
}

TEST(PackingFits, GuardedLogarithmIsContinuousAtItsGuard) {
  const double at = guarded_log(1e-10), below = guarded_log(std::nextafter(1e-10, 0.0));
  EXPECT_EQ(at, std::log(1e-10));
  EXPECT_NEAR(below, at, 1e-8);
  EXPECT_LT(guarded_log(-1.0), guarded_log(0.0));  // still increasing below the guard
  EXPECT_TRUE(std::isfinite(dump(0.0, 1.0)));
  EXPECT_TRUE(std::isfinite(dump(-0.3, 1.0)));
  EXPECT_TRUE(std::isnan(guarded_log(std::numeric_limits<double>::quiet_NaN())));
}

TEST(PackingFits, StructuredFitAtADrySection) {
  // Numerator and denominator taken times a below |a| = 1e-10: y(0) = 9.82797e-4 / 4.66172e-4.
  EXPECT_NEAR(struc(0.0, 1.0), std::exp(9.82797e-4 / 4.66172e-4), 1e-12);
  EXPECT_NEAR(struc(5e-11, 1.0), struc(0.0, 1.0), 1e-4);
  EXPECT_NEAR(struc(-5e-11, 1.0), struc(0.0, 1.0), 1e-4);
  // The same function on both sides of the switch to the multiplied form.
  EXPECT_NEAR(struc(std::nextafter(1e-10, 0.0), 1.0), struc(1e-10, 1.0), 1e-12);
  // A large y continues the exponential linearly beyond 35.
  EXPECT_TRUE(std::isfinite(struc(1e-6, 1e6)));
}

// Readings of the generalized pressure-drop chart for dumped packing (flow parameter 0.1; the
// capacity parameter in ft/s units): 0.25 in H2O/ft near 1.0 and 0.5 in H2O/ft near 1.25, read
// to the chart's accuracy.
TEST(PackingFits, DumpedFitFollowsTheGeneralizedChart) {
  EXPECT_NEAR(dump(0.1, 1.0), 0.25, 0.05);
  EXPECT_NEAR(dump(0.1, 1.25), 0.5, 0.1);
  for (double c = 0.6; c < 1.6; c += 0.1) EXPECT_LT(dump(0.1, c), dump(0.1, c + 0.1)) << c;
}

// The twins: values equal to the base, slopes against central differences, on both branches of
// the logarithm and at a = 0 for the structured fit.
TEST(PackingFits, TwinsMatchTheirBases) {
  using Twin = void (*)(const qr_int*, double*, double*, const qr_int*, const double*, const double*, const qr_int*,
                        const double*, const double*, const qr_int*);
  using Base = double (*)(double, double);
  const struct {
    Twin twin;
    Base base;
  } fits[] = {{G_KAV_DPDUMP, dump}, {G_KAV_DPSTRUC, struc}};
  for (const auto& fit : fits) {
    for (const double a : {0.3, 1e-10, 0.0, -2e-9, 2.0}) {
      const double c = 0.9;
      const qr_int g = 2, ld = 2;
      const double ga[2] = {1.0, 0.0}, gc[2] = {0.0, 1.0};
      double y = 0.0, gy[2] = {};
      fit.twin(&g, &y, gy, &ld, &a, ga, &ld, &c, gc, &ld);
      EXPECT_EQ(y, fit.base(a, c)) << a;
      const double ha = std::max(std::fabs(a), 1e-8) * 1e-6, hc = 1e-6;
      const double da = (fit.base(a + ha, c) - fit.base(a - ha, c)) / (2 * ha);
      const double dc = (fit.base(a, c + hc) - fit.base(a, c - hc)) / (2 * hc);
      EXPECT_NEAR(gy[0], da, 1e-4 * std::max(1.0, std::fabs(da))) << a;
      EXPECT_NEAR(gy[1], dc, 1e-5 * std::max(1.0, std::fabs(dc))) << a;
    }
  }
}

}  // namespace
