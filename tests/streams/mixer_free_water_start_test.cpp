// The mixer's own start of a liquid outlet with free water on the extended path: its flash block
// keeps the liquid's fugacity coefficient of water alone, which the start takes from the flash's
// (the flash gives one per component: written in full, the others ran on over the free water's
// mass and volume flows).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class MixerFreeWaterStart : public HostFixture {};

// The rows of the instance at x along variable `var` (1-based): which rows it enters.
std::vector<double> slopes(kit::Instance& m, const std::vector<double>& x, kit::Int var) {
  std::vector<double> seed(x.size(), 0.0), f(static_cast<std::size_t>(m.sizes().neq)), df(f.size());
  seed[static_cast<std::size_t>(var - 1)] = 1.0;
  EXPECT_EQ(m.twin(1, x.data(), seed.data(), 1, f.data(), df.data(), 1), 0);
  return df;
}

TEST_F(MixerFreeWaterStart, LiquidKeepsWatersFugacityCoefficientAndTheFreeWatersFlows) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  HarnessConfig c = word_config("liquid_free_water", "MIXER", "MIX1", components,
                                {"LISTS=1,2,3;2,1;1,2,3"}, {"PHASE=-1", "NFW=3", "EXTENDED=YES"});
  kit::Int errors = 0;
  auto m = make_instance(c, "MIX1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*m, 0.0);
  m->start(s.x);
  const kit::Int phi = s.position("FLASH.LFUGC(1)"), temp = s.position("OUT.T");
  ASSERT_GT(phi, 0);
  ASSERT_EQ(s.position("FLASH.LFUGC(2)"), 0) << "the liquid keeps one fugacity coefficient";
  // The free water's mass flow is no fugacity coefficient of the liquid: its row ties it to the
  // free water's moles.
  EXPECT_GT(s["FLASH.WMASS"] / s["FLASH.WMOLE"], 10.0);
  // The row that defines the coefficient (the one it enters beside the temperature) holds.
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq));
  ASSERT_EQ(m->residuals(s.x.data(), f.data()), 0) << messages();
  const std::vector<double> by_phi = slopes(*m, s.x, phi), by_t = slopes(*m, s.x, temp);
  int found = 0;
  for (std::size_t r = 0; r < f.size(); ++r)
    if (by_phi[r] != 0.0 && by_t[r] != 0.0) {
      ++found;
      EXPECT_NEAR(f[r], 0.0, 1e-3 * std::fabs(s["FLASH.LFUGC(1)"])) << "row " << r + 1;
    }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace qrorb::test
