// Guarded ratio power and logarithm: documented values at and beyond both floors, through the
// exported entry points, and the twin's derivatives against closed forms of each branch.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/twin.h"
#include "models/compressors/ratio_guards.h"
#include "qrorb/compr.h"

namespace qrorb::test {
namespace {

using ad::Fwd;

double dpowr(double x, double y, double n, double y_min, double r_min) {
  return KAV_COMPR_DPOWR(&x, &y, &n, &y_min, &r_min);
}
double dlogr(double x, double y, double y_min, double r_min) { return KAV_COMPR_DLOGR(&x, &y, &y_min, &r_min); }

struct PowerCase {
  const char* what;
  double x, y, n, y_min, r_min, expected;
};

TEST(ComprRatioGuards, PowerValues) {
  const PowerCase cases[] = {
      {"plain ratio", 3.0, 2.0, 2.0, 0.01, 1e-4, 2.25},
      // x / y_min plus the line in y below the floor (500 + 100), not the tangent of x / y (1000)
      {"denominator at 0", 5.0, 0.0, 1.0, 0.01, 1e-4, 600.0},
      {"denominator equal to its floor", 5.0, 0.01, 1.0, 0.01, 1e-4, 500.0},
      {"negative denominator keeps growing", 5.0, -0.01, 1.0, 0.01, 1e-4, 700.0},
      {"ratio equal to its floor", 0.5, 1.0, 3.0, 0.01, 0.5, 0.125},
      // tangent of r^2 at 0.5: 0.25 + 2 * 0.5 * (0.2 - 0.5)
      {"ratio below its floor", 0.2, 1.0, 2.0, 0.01, 0.5, -0.05},
      {"exponent 0 above", 3.0, 2.0, 0.0, 0.01, 1.0, 1.0},
      {"exponent 0 below", -3.0, 2.0, 0.0, 0.01, 1.0, 1.0},
  };
  for (const PowerCase& c : cases) EXPECT_DOUBLE_EQ(dpowr(c.x, c.y, c.n, c.y_min, c.r_min), c.expected) << c.what;
}

TEST(ComprRatioGuards, LogarithmValues) {
  EXPECT_DOUBLE_EQ(dlogr(6.0, 2.0, 0.01, 1e-4), std::log(3.0));
  EXPECT_DOUBLE_EQ(dlogr(1.0001, 1.0, 0.01, 1.0001), std::log(1.0001));  // equal to the floor: plain
  // a ratio of exactly 1 under the floor 1.0001: about 5e-9, not 0
  const double at_one = dlogr(1.0, 1.0, 0.01, 1.0001);
  EXPECT_NEAR(at_one, std::log(1.0001) - 0.0001 / 1.0001, 1e-16);
  EXPECT_NEAR(at_one, 5.0e-9, 1e-10);
  EXPECT_NEAR(dlogr(0.5, 1.0, 0.01, 1.0001) - at_one, -0.5 / 1.0001, 1e-14);  // slope 1/1.0001 below
  EXPECT_DOUBLE_EQ(dlogr(5.0, 0.0, 0.01, 1e-4), std::log(600.0));
}

// Directions: x, y, n (one each). Derivatives checked against each branch's closed form.
struct Seeded {
  Fwd x, y, n;
  Seeded(double xv, double yv, double nv) : x(xv), y(yv), n(nv) {
    x.d[0] = 1.0;
    y.d[1] = 1.0;
    n.d[2] = 1.0;
  }
};

TEST(ComprRatioGuards, TwinDerivativesOfEachBranch) {
  const ad::WidthScope width(3);
  {  // above both floors
    const Seeded s(3.0, 2.0, 1.5);
    const Fwd p = compr::guarded_ratio_power(s.x, s.y, s.n, 0.01, 1e-4);
    const double r = 1.5;
    EXPECT_DOUBLE_EQ(p.v, std::pow(r, 1.5));
    EXPECT_NEAR(p.d[0], 1.5 * std::pow(r, 0.5) / 2.0, 1e-14);
    EXPECT_NEAR(p.d[1], -1.5 * std::pow(r, 0.5) * r / 2.0, 1e-14);
    EXPECT_NEAR(p.d[2], std::pow(r, 1.5) * std::log(r), 1e-14);
  }
  {  // below the denominator floor: the ratio moves by 1/y_min in x and -1/y_min^2 in y
    const Seeded s(5.0, 0.0, 1.0);
    const Fwd r = compr::guarded_ratio(s.x, s.y, 0.01);
    EXPECT_DOUBLE_EQ(r.d[0], 100.0);
    EXPECT_DOUBLE_EQ(r.d[1], -1e4);
  }
  {  // below the ratio floor: the tangent's slopes, by r and by the exponent
    const double rm = 0.5, n = 2.0, rv = 0.2;
    const Seeded s(rv, 1.0, n);
    const Fwd p = compr::guarded_ratio_power(s.x, s.y, s.n, 0.01, rm);
    EXPECT_NEAR(p.d[0], n * std::pow(rm, n - 1.0), 1e-14);
    const double by_n = std::log(rm) * std::pow(rm, n) +
                        (std::pow(rm, n - 1.0) + n * std::log(rm) * std::pow(rm, n - 1.0)) * (rv - rm);
    EXPECT_NEAR(p.d[2], by_n, 1e-14);
    const Fwd l = compr::guarded_ratio_log(s.x, s.y, 0.01, rm);
    EXPECT_DOUBLE_EQ(l.d[0], 1.0 / rm);
    EXPECT_DOUBLE_EQ(l.d[2], 0.0);
  }
  {  // logarithm above its floor: g_r / r
    const Seeded s(6.0, 2.0, 0.0);
    const Fwd l = compr::guarded_ratio_log(s.x, s.y, 0.01, 1e-4);
    EXPECT_NEAR(l.d[0], 1.0 / 6.0, 1e-15);
    EXPECT_NEAR(l.d[1], -0.5, 1e-15);
  }
}

}  // namespace
}  // namespace qrorb::test
