// The vapour a liquid would form on a root of its own (flashinit::incipient_vapour): a stationary
// point of the tangent-plane distance on a vapour root apart from the liquid root, where the
// liquid's own composition has one root only; and none where no vapour root exists at any
// composition.
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "flash/flash_init_fixture.h"
#include "flash/init_stability.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

class IncipientVapour : public FlashInitFixture {
 protected:
  void SetUp() override {
    FlashInitFixture::SetUp();
    components({"BENZENE", "TOLUENE", "WATER"});
  }
  flashinit::StabilityCall call(double t, double p) { return {opt_.data(), 0, nc(), ids_.data(), t, p}; }
};

double kelvin(double fahrenheit) { return (fahrenheit + 459.67) / 1.8; }
double bar(double psia) { return psia * 0.0689475729316836; }

// At 400 F and 600 psia a liquid of the aromatics and water (as the start's split of the liquids
// gives it) has no vapour root of its own at its composition, nor has the feed it comes from, but
// a water-rich vapour on a root of its own exists beside it. The search finds it: its fractions'
// fugacities, scaled by the stationary point's amount 1 - distance, meet the liquid's, on a root
// of their own, and the distance is above 0 (the liquid is stable, the vapour incipient).
TEST_F(IncipientVapour, FoundOnARootOfItsOwnWhereTheLiquidsCompositionHasNone) {
  const double t = kelvin(400.0), p = bar(600.0);
  const std::vector<double> x{0.2898, 0.1832, 0.5270};
  const flashinit::StabilityCall c = call(t, p);
  std::int64_t err = 0;
  EXPECT_FALSE(flashinit::vapour_root_apart(c, x, err));
  EXPECT_FALSE(flashinit::vapour_root_apart(c, {0.35, 0.22, 0.43}, err));
  const auto found = flashinit::incipient_vapour(c, x, err);
  ASSERT_EQ(err, 0);
  ASSERT_TRUE(found);
  const std::vector<double>& y = found->y;
  EXPECT_NEAR(std::accumulate(y.begin(), y.end(), 0.0), 1.0, 1e-12);
  EXPECT_TRUE(flashinit::vapour_root_apart(c, y, err));
  EXPECT_GT(found->distance, 0.0);
  EXPECT_LT(found->distance, 1.0);
  EXPECT_GT(y[2], x[2]);  // richer in water than the liquid
  const Results liquid = thermo(opt_, 0, ids_, x, x, t, p), vapour = thermo(opt_, 0, ids_, y, y, t, p);
  ASSERT_EQ(liquid.ierr + vapour.ierr, 0);
  // Apart: the vapour's molar volume several times the liquid's.
  EXPECT_GT(vapour.res2[1], 3.0 * liquid.res1[1]);
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR((1.0 - found->distance) * y[i] * vapour.phi2[i], x[i] * liquid.phi1[i], 1e-8 * x[i] * liquid.phi1[i])
        << "component " << i + 1;
}

// Far above the bubble point (1000 psia and 300 F) the vapour root is the liquid root at every
// composition: the search finds nothing rather than a vapour that is the liquid twice.
TEST_F(IncipientVapour, NoneWhereNoCompositionHasAVapourRootOfItsOwn) {
  std::int64_t err = 0;
  const auto found = flashinit::incipient_vapour(call(kelvin(300.0), bar(1000.0)), {0.35, 0.22, 0.43}, err);
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace qrorb::test
