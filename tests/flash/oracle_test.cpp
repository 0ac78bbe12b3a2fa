// The initialisation flash against an independent flash of the same equation of state: phase
// split, K-values, bubble and dew points and the temperature of a given vapour fraction.
#include <cmath>

#include "flash/flash_init_fixture.h"
#include "flash/pr_oracle.h"

namespace qrorb::test {
namespace {

constexpr double kOracleAtm = 1.01325;  // bar

struct SplitCase {
  const char* name;
  std::vector<std::string> comps;
  std::vector<double> z;
  double t, p;  // K, bar
};

class OracleTest : public FlashInitFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(OracleTest, IsothermalSplitMatchesTheIndependentFlash) {
  const SplitCase& c = GetParam();
  components(c.comps);
  const oracle::PengRobinson pr(c.comps);
  const oracle::Split want = oracle::flash(pr, c.z, c.t, c.p * 1e5);
  ASSERT_GT(want.v, 0.01);
  ASSERT_LT(want.v, 0.99);

  FlashCase fc;
  fc.z = c.z;
  fc.t = c.t;
  fc.p = c.p;
  const Block b = flashini(fc);
  EXPECT_EQ(b.ierr, 0) << messages();
  EXPECT_NEAR(b.vfrac, want.v, 1e-4);
  EXPECT_NEAR(b.vmole, want.v * fc.feed_mole, 1e-2);
  EXPECT_NEAR(b.vmole + b.lmole, fc.feed_mole, 1e-9);
  for (std::size_t i = 0; i < c.z.size(); ++i) {
    SCOPED_TRACE(c.comps[i]);
    EXPECT_NEAR(b.lcomp[i], want.x[i], 1e-4);
    EXPECT_NEAR(b.vcomp[i], want.y[i], 1e-4);
    EXPECT_NEAR(b.kval[i] / want.k[i], 1.0, 1e-3);
    // The block's fugacity coefficients are those of the two phases at the split.
    EXPECT_NEAR(b.lfugc[i] / b.vfugc[i], b.kval[i], 1e-9 * b.kval[i]);
  }
  // The feed's mixture values are the phase values weighted by the split.
  EXPECT_NEAR(b.feed_enth, b.vfrac * b.venth + (1 - b.vfrac) * b.lenth, 1e-6 * std::abs(b.venth));
  EXPECT_NEAR(b.feed_mvol, b.vfrac * b.vmvol + (1 - b.vfrac) * b.lmvol, 1e-9 * b.vmvol);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, OracleTest,
    ::testing::Values(SplitCase{"BenzeneToluene", kBenzeneToluene, {0.5, 0.5}, 368.0, kOracleAtm},
                      SplitCase{"NaturalGas", kGas, kGasFeed, 230.0, 30.0}),
    [](const auto& info) { return std::string(info.param.name); });

class OracleSearch : public FlashInitFixture {};

TEST_F(OracleSearch, BubbleDewAndHalfVapourTemperatures) {
  components(kBenzeneToluene);
  const oracle::PengRobinson pr(kBenzeneToluene);
  const std::vector<double> z = {0.5, 0.5};
  const double p = kOracleAtm * 1e5;
  struct Case {
    const char* what;
    qr_int spec_type;
    double want;
    double vfrac;
  };
  const double bubble = oracle::saturation_temperature(pr, z, p, 360.0, true);
  const double dew = oracle::saturation_temperature(pr, z, p, 370.0, false);
  const Case cases[] = {
      {"bubble", -2, bubble, 0.0},
      {"dew", -3, dew, 1.0},
      {"half vapour", 0, oracle::temperature_at_fraction(pr, z, p, 0.5, bubble + 1.0, dew - 1.0), 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlashCase fc;
    fc.z = z;
    fc.t = 368.0;
    fc.p = kOracleAtm;
    fc.spec_type = c.spec_type;
    fc.spec_value = 0.5;
    const Block b = flashini(fc);
    EXPECT_EQ(b.ierr, 0) << messages();
    EXPECT_NEAR(b.feed_temp, c.want, 0.01);
    EXPECT_NEAR(b.vfrac, c.vfrac, 1e-3);
    EXPECT_EQ(b.vtemp, b.feed_temp);
  }
}

}  // namespace
}  // namespace qrorb::test
