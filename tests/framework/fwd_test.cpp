#include "framework/fwd.h"
#include "qrorb_common/fwd_half.h"

#include <gtest/gtest.h>

namespace qrorb::ad {
namespace {

template <class T>
T sample(const T& x, const T& y) {
  using std::exp;
  using std::log;
  using std::sqrt;
  return x * y / (1.0 + x) - exp(-y) * log(x) + sqrt(x * x + y * y) - 2.0 / y;
}

TEST(Fwd, TwinValueIsBitIdenticalAndDerivativesMatchDifferences) {
  WidthScope scope(2);
  Fwd x(1.3), y(0.7);
  x.d[0] = 1.0;
  x.d[1] = 0.0;
  y.d[0] = 0.0;
  y.d[1] = 1.0;
  const Fwd f = sample(x, y);
  EXPECT_EQ(f.v, sample(1.3, 0.7));
  const double h = 1e-6;
  EXPECT_NEAR(f.d[0], (sample(1.3 + h, 0.7) - sample(1.3 - h, 0.7)) / (2 * h), 1e-8);
  EXPECT_NEAR(f.d[1], (sample(1.3, 0.7 + h) - sample(1.3, 0.7 - h)) / (2 * h), 1e-8);
}

}  // namespace
}  // namespace qrorb::ad

namespace qrorb::ad {
namespace {

// One table for the conventions at non-smooth points: value and derivative along direction 1
// with x seeded 1 (and y seeded 2 where a second argument takes part).
TEST(Fwd, NonSmoothConventions) {
  WidthScope scope(1);
  auto seeded = [](double v, double d) {
    Fwd x(v);
    x.d[0] = d;
    return x;
  };
  struct Case {
    const char* what;
    Fwd r;
    double value, slope;
  };
  const Fwd x0 = seeded(0.0, 1.0), x2 = seeded(2.0, 1.0), y2 = seeded(2.0, 2.0);
  const Case cases[] = {
      {"abs at 0", abs(x0), 0.0, 1.0},
      {"abs below 0", abs(seeded(-3.0, 1.0)), 3.0, -1.0},
      {"sqrt at 0", sqrt(x0), 0.0, 0.0},
      {"sqrt at 4", sqrt(seeded(4.0, 1.0)), 2.0, 0.25},
      {"cbrt at 0", cbrt(x0), 0.0, 0.0},
      {"cbrt at -8", cbrt(seeded(-8.0, 1.0)), -2.0, 1.0 / 12.0},
      {"min tie", min(x2, y2), 2.0, 1.0},
      {"max tie", max(y2, x2), 2.0, 2.0},
      {"half-and-half min tie", min_half(x2, y2), 2.0, 1.5},
      {"half-and-half max tie with a constant", max_half(x0, Fwd(0.0)), 0.0, 0.5},
      {"half-and-half min off a tie", min_half(x2, seeded(1.0, 5.0)), 1.0, 5.0},
      {"min", min(x2, seeded(1.0, 5.0)), 1.0, 5.0},
      {"max with a constant", max(x0, 1.0), 1.0, 0.0},
      {"clip below", clip(seeded(-1.0, 1.0), 0.0, 1.0), 0.0, 0.0},
      {"clip on the bound", clip(x0, 0.0, 1.0), 0.0, 1.0},
      {"clip above", clip(seeded(3.0, 1.0), 0.0, 1.0), 1.0, 0.0},
      {"clip to an active bound", clip(seeded(3.0, 1.0), 0.0, y2), 2.0, 2.0},
      {"pow at 0, p = 1", pow(x0, 1.0), 0.0, 1.0},
      {"pow, p = 0", pow(x2, 0.0), 1.0, 0.0},
      {"sqrt of a square at 0", sqrt(x0 * x0 + 0.0), 0.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.v, c.value) << c.what;
    EXPECT_EQ(c.r.d[0], c.slope) << c.what;
  }
}

// Only the active width is touched: derivatives beyond it keep what they held.
TEST(Fwd, OperationsTouchOnlyTheActiveWidth) {
  Fwd a, b;
  for (int i = 0; i < kMaxDirections; ++i) a.d[i] = b.d[i] = 7.0;
  a.v = 2.0;
  b.v = 3.0;
  WidthScope scope(3);
  Fwd c = a * b + exp(a) / b - 1.0;
  c.d[3] = -1.0;
  c += a;
  c *= 2.0;
  EXPECT_EQ(c.d[3], -1.0);
  EXPECT_EQ(width(), 3);
  {
    WidthScope inner(250);  // clamped to the direction limit
    EXPECT_EQ(width(), kMaxDirections);
  }
  EXPECT_EQ(width(), 3);
}

TEST(Fwd, ArithmeticAgreesWithDifferencesOnEveryDirection) {
  WidthScope scope(kMaxDirections);
  Fwd x(0.7), y(1.9);
  for (int i = 0; i < kMaxDirections; ++i) {
    x.d[i] = std::sin(i + 1.0);
    y.d[i] = std::cos(i + 1.0);
  }
  auto f = [](const auto& a, const auto& b) {
    using std::acos;
    using std::atan;
    using std::cbrt;
    using std::log10;
    using std::pow;
    return pow(a, 2.5) * atan(b) - acos(a / 2.0) * log10(b) + cbrt(a - b) + pow(b, a) - 3.0 / (a * b) + pow(2.0, a);
  };
  const Fwd r = f(x, y);
  EXPECT_EQ(r.v, f(0.7, 1.9));
  for (int i = 0; i < kMaxDirections; i += 9) {
    const double h = 1e-6, dx = std::sin(i + 1.0), dy = std::cos(i + 1.0);
    const double fd = (f(0.7 + h * dx, 1.9 + h * dy) - f(0.7 - h * dx, 1.9 - h * dy)) / (2 * h);
    EXPECT_NEAR(r.d[i], fd, 1e-7) << "direction " << i + 1;
  }
}

}  // namespace
}  // namespace qrorb::ad
