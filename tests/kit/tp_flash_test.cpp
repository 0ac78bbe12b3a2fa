// The host's isothermal flash: a two-phase natural gas split as the analyzer's flash block finds
// it (where the library's initialisation flash falls on K = 1), with equal fugacities and closed
// balances, feeds on either side of the two-phase region left as one phase, and components
// outside the distributing range kept in the one phase the property calls give them. Wilson's
// estimate of the temperature of a split, where it has one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/thermo_defaults.h"
#include "kit/tp_flash.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class TpFlash : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "ETHANE", "PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
  }
  const std::vector<Int> ids{1, 2, 3, 4, 5, 6};
  const std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 6);  // F and psia

  // Fugacity coefficients of liquid x and vapour y at t (F) and p (psia) from a fresh property call.
  void fugacities(const std::vector<Int>& options, const std::vector<double>& x, const std::vector<double>& y, double t,
                  double p, std::vector<double>& phil, std::vector<double>& phiv) const {
    std::vector<Int> o = options;
    o[THERMO_OPT_LEVEL - 1] = 4;
    o[THERMO_OPT_FUGACITY - 1] = 1;
    const Int code = 0, nc = 6;
    Int err = 0;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), k(6);
    phil.assign(6, 0.0), phiv.assign(6, 0.0);
    double dx = 0;
    KAV_THERMO(o.data(), &code, &nc, ids.data(), x.data(), y.data(), &t, &p, r1.data(), r2.data(), phil.data(),
               phiv.data(), k.data(), &dx, &err);
    EXPECT_EQ(err, 0);
  }

  // The split closes every component's balance and, for the distributing components first..last
  // (counted from 0), gives equal fugacities in its two phases.
  void expect_balanced_split(const std::vector<Int>& options, const qrorb::kit::TpSplit& s,
                             const std::vector<double>& z, double t, double p, std::size_t first,
                             std::size_t last) const {
    std::vector<double> phil, phiv;
    fugacities(options, s.x, s.y, t, p, phil, phiv);
    for (std::size_t i = 0; i < z.size(); ++i) {
      EXPECT_NEAR(s.vfrac * s.y[i] + (1.0 - s.vfrac) * s.x[i], z[i], 1e-12) << i;
      if (i >= first && i <= last) {
        EXPECT_NEAR(s.x[i] * phil[i] / (s.y[i] * phiv[i]), 1.0, 1e-8) << i;
      }
    }
  }
};

TEST_F(TpFlash, SplitsANaturalGasAsItsFlashBlockDoes) {
  const std::vector<double> z{0.7, 0.1, 0.06, 0.04, 0.05, 0.05};
  Int err = 0;
  const qrorb::kit::TpSplit s = qrorb::kit::tp_flash(opt, ids, z, 40.0, 600.0, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(s.converged);
  EXPECT_EQ(s.phase, 0);
  // The analyzer's flash block solved at this state (tools/examples/analyzer_gas.expected).
  EXPECT_NEAR(s.vfrac, 0.75125334, 1e-6);
  // Balances and equal fugacities at the split, from a fresh property call.
  expect_balanced_split(opt, s, z, 40.0, 600.0, 0, 5);
}

// With the distributing range 2..5 the property calls give the vapour no n-hexane and the liquid
// no methane: the split keeps each wholly in its phase, and the others at equal fugacities.
TEST_F(TpFlash, ComponentsOutsideTheDistributingRangeKeepTheirPhase) {
  const std::vector<double> z{0.7, 0.1, 0.06, 0.04, 0.05, 0.05};
  const std::vector<Int> narrow = qrorb::kit::default_thermo_options(2, 5);
  Int err = 0;
  const qrorb::kit::TpSplit s = qrorb::kit::tp_flash(narrow, ids, z, 40.0, 600.0, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(s.converged);
  ASSERT_EQ(s.phase, 0);
  EXPECT_EQ(s.x[0], 0.0);
  EXPECT_EQ(s.y[5], 0.0);
  expect_balanced_split(narrow, s, z, 40.0, 600.0, 1, 4);
}

// A component of the liquid only keeps the vapour from forming where the others alone would form
// some: butane (K about 1.3 at 60 F and 20 psia) with n-hexane outside the distributing range is
// below its bubble point, all liquid, not a vapour fraction at the rounding of 0.
TEST_F(TpFlash, LiquidOnlyComponentKeepsASubcooledFeedLiquid) {
  const std::vector<double> z{0, 0, 0, 0.5, 0, 0.5};
  const std::vector<Int> narrow = qrorb::kit::default_thermo_options(1, 5);
  Int err = 0;
  const qrorb::kit::TpSplit s = qrorb::kit::tp_flash(narrow, ids, z, 60.0, 20.0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(s.phase, -1);
  EXPECT_EQ(s.vfrac, 0.0);
  EXPECT_EQ(s.x, z);
}

// Just above the natural gas's two-phase region, near its critical point, the substitution
// creeps towards K = 1 (about 360 passes to come within 1e-5): the feed is one phase, found
// without counting the flash as failed.
TEST_F(TpFlash, FeedNearItsCriticalPointIsOnePhase) {
  const std::vector<double> z{0.7, 0.1, 0.06, 0.04, 0.05, 0.05};
  Int err = 0;
  const qrorb::kit::TpSplit s = qrorb::kit::tp_flash(opt, ids, z, 100.0, 2200.0, err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(s.converged);
  EXPECT_NE(s.phase, 0);
  EXPECT_EQ(s.x, z);
  EXPECT_EQ(s.y, z);
}

TEST_F(TpFlash, FeedsOutsideTheTwoPhaseRegionStayOnePhase) {
  struct Case {
    const char* what;
    std::vector<double> z;
    double t, p;
    Int phase;
  };
  const Case cases[] = {
      {"lean gas, far above its dew point", {0.9, 0.1, 0, 0, 0, 0}, 200.0, 100.0, 1},
      {"the natural gas, hot", {0.7, 0.1, 0.06, 0.04, 0.05, 0.05}, 400.0, 600.0, 1},
      {"n-hexane, compressed", {0, 0, 0, 0, 0, 1}, 40.0, 600.0, -1},
      {"butane and pentane, compressed", {0, 0, 0, 0.5, 0.5, 0}, 60.0, 300.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Int err = 0;
    const qrorb::kit::TpSplit s = qrorb::kit::tp_flash(opt, ids, c.z, c.t, c.p, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(s.phase, c.phase);
    EXPECT_EQ(s.vfrac, c.phase == 1 ? 1.0 : 0.0);
    EXPECT_EQ(s.x, c.z);
    EXPECT_EQ(s.y, c.z);
  }
}

// Wilson's estimate of the temperature of a split: at the T it returns (F, in the record's unit)
// Wilson's K-values of the databank's constants give the Rachford-Rice function 0 at the vapour
// fraction asked, from the bubble point (0) to the dew point (1), at 150 psia.
TEST_F(TpFlash, WilsonsTemperatureMeetsWilsonsSplit) {
  const std::vector<double> z{0.0, 0.0, 0.3, 0.3, 0.4, 0.0};
  const double p = 150.0;
  double previous = -HUGE_VAL;
  for (const double v : {0.0, 0.5, 1.0}) {
    double t = 0.0;
    Int err = 0;
    ASSERT_TRUE(qrorb::kit::wilson_temperature(opt, ids, z, p, v, t, err)) << v;
    EXPECT_EQ(err, 0);
    const double tr = t + 459.67;
    double f = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      const std::size_t slot = static_cast<std::size_t>(ids[i] - 1);
      const double tc = KAV_CRITPROP[2][slot], pc = KAV_CRITPROP[3][slot], omega = KAV_CRITPROP[6][slot];
      const double k = pc / p * std::exp(5.373 * (1.0 + omega) * (1.0 - tc / tr));
      f += z[i] * (k - 1.0) / (1.0 + v * (k - 1.0));
    }
    EXPECT_NEAR(f, 0.0, 1e-9) << v;
    EXPECT_GT(t, previous) << v;  // the bubble point below the dew point
    previous = t;
  }
}

// Methane at 1000000 psia: Wilson's K-values, at most about 230 Pc / P, stay below 1 at every
// temperature, so there is no estimate and the temperature is left as it was.
TEST_F(TpFlash, WilsonsTemperatureIsNoneWhereEveryKStaysBelowOne) {
  double t = 77.0;
  Int err = 0;
  EXPECT_FALSE(qrorb::kit::wilson_temperature(opt, ids, {1, 0, 0, 0, 0, 0}, 1e6, 0.0, t, err));
  EXPECT_EQ(t, 77.0);
}

}  // namespace
