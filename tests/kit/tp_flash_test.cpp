// The host's isothermal flash: a two-phase natural gas split as the analyzer's flash block finds
// it (where the library's initialisation flash falls on K = 1), with equal fugacities and closed
// balances, and feeds on either side of the two-phase region left as one phase.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/thermo_defaults.h"
#include "kit/tp_flash.h"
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
  std::vector<Int> o = opt;
  o[THERMO_OPT_LEVEL - 1] = 4;
  o[THERMO_OPT_FUGACITY - 1] = 1;
  const Int code = 0, nc = 6;
  const double t = 40.0, p = 600.0;
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phil(6), phiv(6), k(6);
  double dx = 0;
  KAV_THERMO(o.data(), &code, &nc, ids.data(), s.x.data(), s.y.data(), &t, &p, r1.data(), r2.data(), phil.data(),
             phiv.data(), k.data(), &dx, &err);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(s.vfrac * s.y[i] + (1.0 - s.vfrac) * s.x[i], z[i], 1e-12) << i;
    EXPECT_NEAR(s.x[i] * phil[i] / (s.y[i] * phiv[i]), 1.0, 1e-8) << i;
  }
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

}  // namespace
