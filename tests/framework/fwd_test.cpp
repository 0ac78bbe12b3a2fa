// The forward-mode type: values bit-identical to double, derivatives against central
// differences for every function at several points and near its singular points, the
// conventions at non-smooth points, and the active width.
#include "framework/fwd.h"
#include "qrorb_common/fwd_half.h"
#include "support/central_difference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace qrorb {
namespace {

using ad::Fwd;
using ad::kMaxDirections;
using ad::WidthScope;
using test::directional_differences;

Fwd seeded(double v, double d) {
  Fwd x(v);
  x.d[0] = d;
  return x;
}

// A central-difference step well inside the distance to the singular points 0, 1 and -1.
double step(double x) {
  // A distance of exactly 0 is skipped, so a point such as sin at 0 takes its gap from the others.
  // For x = 1e-5 the gap is 1e-5 and the step 1e-9; for x = 4 the gap stays at its cap of 1 and
  // the step is 1e-4.
  double gap = 1.0;
  for (double d : {std::fabs(x), std::fabs(1.0 - x), std::fabs(1.0 + x)})
    if (d > 0.0) gap = std::min(gap, d);
  return 1e-4 * gap;
}

// A function of one argument, written once for double and for Fwd.
struct Unary {
  const char* what;
  std::function<double(double)> f;
  std::function<Fwd(const Fwd&)> g;
  std::vector<double> points;
};
// The unqualified call lets the argument type choose between the double function and its Fwd
// overload, so both lambdas come from one name.
#define QRORB_UNARY(name, ...)                                                                     \
  Unary {                                                                                          \
#name, [](double x) { return name(x); }, [](const Fwd& x) { return name(x); }, { __VA_ARGS__ } \
  }

TEST(Fwd, EveryFunctionAgreesWithDifferencesAtSeveralPointsAndNearItsSingularPoints) {
  WidthScope scope(1);
  const double tiny = 1e-5;  // distance from a singular point
  const Unary cases[] = {
      QRORB_UNARY(sqrt, 0.3, 4.0, 1e3, tiny),
      QRORB_UNARY(cbrt, -8.0, 0.5, 27.0, tiny, -tiny),
      QRORB_UNARY(exp, -3.0, 0.0, 2.5),
      QRORB_UNARY(expm1, -1.0, 1e-8, 0.7),
      QRORB_UNARY(log, 0.2, 1.0, 50.0, tiny),
      QRORB_UNARY(log10, 0.2, 1.0, 50.0, tiny),
      QRORB_UNARY(log1p, -0.5, 1e-9, 3.0, -1.0 + tiny),
      QRORB_UNARY(sin, -2.0, 0.0, 1.3),
      QRORB_UNARY(cos, -2.0, 0.0, 1.3),
      QRORB_UNARY(tanh, -3.0, 0.0, 0.4, 20.0),
      QRORB_UNARY(asin, -0.7, 0.0, 0.9, 1.0 - tiny, -1.0 + tiny),
      QRORB_UNARY(acos, -0.7, 0.0, 0.9, 1.0 - tiny, -1.0 + tiny),
      QRORB_UNARY(atan, -5.0, 0.0, 0.3),
      QRORB_UNARY(abs, -2.0, 3.0),
      QRORB_UNARY(fabs, -2.0, 3.0),
  };
  for (const auto& c : cases)
    for (double x : c.points) {
      const Fwd r = c.g(seeded(x, 1.0));
      EXPECT_EQ(r.v, c.f(x)) << c.what << " at " << x;
      const double fd = directional_differences([&](double t) { return std::vector<double>{c.f(x + t)}; },
                                                step(x))[0];
      // The tolerance is relative for steep slopes and absolute below 1. Near 0 the slope of sqrt
      // at 1e-5 is about 158, which allows about 1.6e-4, while tanh at 20 is almost flat and is
      // held to 1e-6.
      EXPECT_NEAR(r.d[0], fd, 1e-6 * std::max(1.0, std::fabs(fd))) << c.what << " at " << x;
    }

  // Two active arguments, seeded along two directions.
  struct Binary {
    const char* what;
    std::function<double(double, double)> f;
    std::function<Fwd(const Fwd&, const Fwd&)> g;
    std::vector<std::pair<double, double>> points;
  };
  // The rows with a constant exercise the overloads that mix Fwd and double. Their double versions
  // do not depend on the other argument, so the difference along it is zero and the Fwd result
  // must carry no derivative there either.
  const Binary pairs[] = {
      {"atan2",
       [](double y, double x) { return atan2(y, x); },
       [](const Fwd& y, const Fwd& x) { return atan2(y, x); },
       {{1.0, 2.0}, {-1.0, -0.5}, {0.3, -2.0}, {1e-5, 1e-5}}},
      {"hypot",
       [](double x, double y) { return hypot(x, y); },
       [](const Fwd& x, const Fwd& y) { return hypot(x, y); },
       {{3.0, 4.0}, {-1.0, 0.2}, {1e-5, -2e-5}}},
      {"pow",
       [](double x, double p) { return pow(x, p); },
       [](const Fwd& x, const Fwd& p) { return pow(x, p); },
       {{2.0, 3.0}, {0.5, -1.5}, {3.0, 0.5}, {1e-4, 0.5}, {7.0, 0.0}}},
      {"pow by a constant exponent",
       [](double x, double p) { return pow(x, p * 0.0 + 2.5); },
       [](const Fwd& x, const Fwd&) { return pow(x, 2.5); },
       {{2.0, 0.0}, {1e-3, 0.0}}},
      {"pow of a constant base",
       [](double, double p) { return pow(1.7, p); },
       [](const Fwd&, const Fwd& p) { return pow(1.7, p); },
       {{0.0, -2.0}, {0.0, 3.0}}},
      {"atan2 by a constant",
       [](double y, double) { return atan2(y, -1.0); },
       [](const Fwd& y, const Fwd&) { return atan2(y, -1.0); },
       {{0.5, 0.0}}},
      {"hypot with a constant",
       [](double, double y) { return hypot(2.0, y); },
       [](const Fwd&, const Fwd& y) { return hypot(2.0, y); },
       {{0.0, 1.5}}},
  };
  // Replaces the width of 1 set at the top of the test, since both partial derivatives are now
  // carried in one evaluation.
  WidthScope two(2);
  for (const auto& c : pairs)
    for (const auto& [a, b] : c.points) {
      // Unit seeds on separate directions make d[0] the derivative by the first argument and d[1]
      // the one by the second. The cross entries are not set here, so the check relies on a Fwd
      // built from a double having zero derivatives.
      Fwd x(a), y(b);
      x.d[0] = 1.0;
      y.d[1] = 1.0;
      const Fwd r = c.g(x, y);
      EXPECT_EQ(r.v, c.f(a, b)) << c.what << " at " << a << ", " << b;
      const double fa = directional_differences([&, a = a,
                                                 b = b](double t) { return std::vector<double>{c.f(a + t, b)}; },
                                                step(a))[0];
      const double fb = directional_differences([&, a = a,
                                                 b = b](double t) { return std::vector<double>{c.f(a, b + t)}; },
                                                step(b))[0];
      EXPECT_NEAR(r.d[0], fa, 1e-6 * std::max(1.0, std::fabs(fa))) << c.what << " by the first at " << a << ", " << b;
      EXPECT_NEAR(r.d[1], fb, 1e-6 * std::max(1.0, std::fabs(fb)))
          << c.what << " by the second at " << a << ", " << b;
    }
}

// One table for the conventions at non-smooth points: value and derivative along direction 1
// with x seeded 1 (and y seeded 2 where a second argument takes part).
TEST(Fwd, NonSmoothConventions) {
  // Has to come before the table, because the entries are evaluated while the table is being
  // built.
  WidthScope scope(1);
  struct Case {
    const char* what;
    Fwd r;
    double value, slope;
  };
  // x2 and y2 share the value 2 but have slopes 1 and 2, so a tie reveals which side supplied the
  // derivative. The plain min and max take their first argument, and the half-and-half form
  // averages to 1.5. The c variables and half are of the active type but do not move, unlike plain
  // double constants.
  const Fwd x0 = seeded(0.0, 1.0), x2 = seeded(2.0, 1.0), y2 = seeded(2.0, 2.0), one = seeded(1.0, 1.0);
  const Fwd c0 = seeded(0.0, 0.0), c2 = seeded(2.0, 0.0), c3 = seeded(3.0, 0.0), half = seeded(0.5, 0.0);
  // Where the true slope is infinite, as for sqrt, cbrt or asin at the end of its range, the
  // convention is 0. This keeps chains finite: in sqrt(x * x) at 0 the inner derivative is 0, and
  // multiplying it by infinity would give NaN. Ordinary points are worked out by hand, for example
  // pow of -8 with p = 3 has slope 3 * 64 = 192.
  const Case cases[] = {
      {"abs at 0", abs(x0), 0.0, 1.0},
      {"abs below 0", abs(seeded(-3.0, 1.0)), 3.0, -1.0},
      {"sqrt at 0", sqrt(x0), 0.0, 0.0},
      {"sqrt at 4", sqrt(seeded(4.0, 1.0)), 2.0, 0.25},
      {"cbrt at 0", cbrt(x0), 0.0, 0.0},
      {"cbrt at -8", cbrt(seeded(-8.0, 1.0)), -2.0, 1.0 / 12.0},
      {"asin at 1", asin(one), std::asin(1.0), 0.0},
      {"acos at -1", acos(seeded(-1.0, 1.0)), std::acos(-1.0), 0.0},
      {"atan2 at the origin", atan2(x0, c0), 0.0, 0.0},
      {"hypot at the origin", hypot(x0, c0), 0.0, 0.0},
      {"min tie", min(x2, y2), 2.0, 1.0},
      {"max tie", max(y2, x2), 2.0, 2.0},
      {"half-and-half min tie", min_half(x2, y2), 2.0, 1.5},
      {"half-and-half max tie with a constant", max_half(x0, Fwd(0.0)), 0.0, 0.5},
      {"half-and-half min off a tie", min_half(x2, seeded(1.0, 5.0)), 1.0, 5.0},
      {"min", min(x2, seeded(1.0, 5.0)), 1.0, 5.0},
      {"max with a constant", max(x0, 1.0), 1.0, 0.0},
      {"clip below", ad::clip(seeded(-1.0, 1.0), 0.0, 1.0), 0.0, 0.0},
      {"clip on the bound", ad::clip(x0, 0.0, 1.0), 0.0, 1.0},
      {"clip above", ad::clip(seeded(3.0, 1.0), 0.0, 1.0), 1.0, 0.0},
      {"clip to an active bound", ad::clip(seeded(3.0, 1.0), 0.0, y2), 2.0, 2.0},
      {"pow at 0, p = 1", pow(x0, 1.0), 0.0, 1.0},
      {"pow, p = 0", pow(x2, 0.0), 1.0, 0.0},
      {"pow at 0, p = 0.5", pow(x0, 0.5), 0.0, 0.0},
      {"pow at 0, active p = 0.5 without derivative", pow(x0, half), 0.0, 0.0},
      {"pow at 0, active p = 2 without derivative", pow(x0, c2), 0.0, 0.0},
      {"pow at 0, p = 2 moving", pow(c0, y2), 0.0, 0.0},
      {"pow of -8, active p = 3 without derivative", pow(seeded(-8.0, 1.0), c3), -512.0, 192.0},
      {"pow of a constant 0 by a moving p", pow(0.0, y2), 0.0, 0.0},
      {"pow of a constant -2 by a fixed p", pow(-2.0, c3), -8.0, 0.0},
      {"sqrt of a square at 0", sqrt(x0 * x0 + 0.0), 0.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.v, c.value) << c.what;
    EXPECT_EQ(c.r.d[0], c.slope) << c.what;
  }
  // A negative base under a moving exponent has no real derivative: NaN, not a made-up number.
  EXPECT_TRUE(isnan(pow(seeded(-8.0, 0.0), seeded(3.0, 1.0)).d[0]));
}

TEST(Fwd, ClassificationLooksAtTheValue) {
  WidthScope scope(1);
  const double inf = std::numeric_limits<double>::infinity();
  // A finite value with an infinite derivative still counts as finite, so code that cares about
  // derivatives must test d itself.
  EXPECT_TRUE(isfinite(seeded(1.0, inf)));
  EXPECT_FALSE(isfinite(seeded(inf, 0.0)));
  EXPECT_TRUE(isnan(seeded(std::nan(""), 0.0)));
  EXPECT_FALSE(isnan(seeded(0.0, std::nan(""))));
}

// Only the active width is touched: derivatives beyond it keep what they held.
TEST(Fwd, OperationsTouchOnlyTheActiveWidth) {
  Fwd a, b;
  for (int i = 0; i < kMaxDirections; ++i) a.d[i] = b.d[i] = 7.0;
  a.v = 2.0;
  b.v = 3.0;
  WidthScope scope(3);
  Fwd c = a * b + exp(a) / b - 1.0 + tanh(a) * hypot(a, b) + pow(a, b);
  // The first slot beyond the width of three. It is set after the long expression, so it watches
  // the two compound operators: had += touched it, it would hold -1 + 7 = 6, and *= would then
  // make it 12.
  c.d[3] = -1.0;
  c += a;
  c *= 2.0;
  EXPECT_EQ(c.d[3], -1.0);
  EXPECT_EQ(ad::width(), 3);
  {
    // The nested scope also shows that closing it brings back the outer width of 3.
    WidthScope inner(250);  // clamped to the direction limit
    EXPECT_EQ(ad::width(), kMaxDirections);
  }
  EXPECT_EQ(ad::width(), 3);
}

TEST(Fwd, ArithmeticAgreesWithDifferencesOnEveryDirection) {
  WidthScope scope(kMaxDirections);
  Fwd x(0.7), y(1.9);
  for (int i = 0; i < kMaxDirections; ++i) {
    x.d[i] = std::sin(i + 1.0);
    y.d[i] = std::cos(i + 1.0);
  }
  auto f = [](const auto& a, const auto& b) {
    return pow(a, 2.5) * atan(b) - acos(a / 2.0) * log10(b) + cbrt(a - b) + pow(b, a) - 3.0 / (a * b) + pow(2.0, a);
  };
  const Fwd r = f(x, y);
  EXPECT_EQ(r.v, f(0.7, 1.9));
  for (int i = 0; i < kMaxDirections; i += 9) {
    // Moving both arguments along the seeds of direction i makes the difference a directional
    // derivative, the sum of both partials weighted by dx and dy. All directions are seeded, but
    // just every ninth is compared.
    const double dx = std::sin(i + 1.0), dy = std::cos(i + 1.0);
    const double fd = directional_differences(
        [&](double t) { return std::vector<double>{f(0.7 + t * dx, 1.9 + t * dy)}; }, 1e-6)[0];
    EXPECT_NEAR(r.d[i], fd, 1e-7) << "direction " << i + 1;
  }
}

// The one-direction type runs the same operations as the library's type at width 1: values and
// derivatives bit for bit, the non-smooth conventions included, in a value a sixth the size.
TEST(Fwd, OneDirectionTypeIsBitIdenticalWithWidthOne) {
  WidthScope scope(1);
  static_assert(sizeof(ad::Fwd1) == 2 * sizeof(double));
  auto f = [](const auto& a, const auto& b) {
    // sqrt(a - a), abs(b - b) and min(a, a) put the non-smooth conventions into the expression at
    // all points. The max below switches sides with the sign of b: 2.0 * b wins at 1.9, b itself
    // at -0.4. The points keep a positive and b away from 0 and 3.5, so powers and quotients stay
    // finite.
    auto s = a * b + exp(a) / b - 1.0 + tanh(a) * hypot(a, b) + pow(a, b) - sqrt(a - a) + abs(b - b);
    s += min(a, a) * max(b, 2.0 * b);
    s -= cbrt(a) / (3.5 - b) + pow(2.0, b) * log1p(a);
    s *= 1.5;
    s /= b;
    return s;
  };
  const std::pair<double, double> points[] = {{0.7, 1.9}, {2.0, -0.4}, {1e-3, 3.0}};
  for (const auto& [a, b] : points) {
    const Fwd r = f(seeded(a, 0.3), seeded(b, -1.1));
    ad::Fwd1 a1(a), b1(b);
    a1.d[0] = 0.3;
    b1.d[0] = -1.1;
    const ad::Fwd1 r1 = f(a1, b1);
    // Comparing bits is stricter than ==, which treats 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r1.v), std::bit_cast<std::uint64_t>(r.v)) << a << ", " << b;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r1.d[0]), std::bit_cast<std::uint64_t>(r.d[0])) << a << ", " << b;
    // Without this, two identical NaN or infinite derivatives would pass the bit comparison.
    EXPECT_TRUE(std::isfinite(r.d[0])) << a << ", " << b;
  }
}

}  // namespace
}  // namespace qrorb
