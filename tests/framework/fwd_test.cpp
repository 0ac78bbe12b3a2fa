#include "framework/fwd.h"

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
