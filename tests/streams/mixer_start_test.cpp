// The mixer's own start with a second substream beside a flashed outlet: the further substream
// leaves at the flashed first substream's temperature and pressure, as its rows tie it, and the
// flash block's phase slots for it hold its material as their rows state it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "streams/mixer_fixture.h"

namespace qrorb::test {
namespace {

TEST_F(MixerFixture, StartTiesTheSecondSubstreamToTheFlashedOutlet) {
  for (qr_int solid : {0, 2}) {
    SCOPED_TRACE(solid);
    MixerConfig c;
    c.phase = 0, c.two_substreams = true, c.solid = solid;
    MixerRun run(c);
    std::vector<double> x(static_cast<std::size_t>(run.nvar), 0.0);
    run.m->start(x);
    const std::vector<std::string> labels = run.m->labels();
    auto value = [&](const std::string& label) -> double {
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label) return x[i];
      ADD_FAILURE() << "no variable " << label;
      return NAN;
    };
    EXPECT_EQ(value("OUT/2.T"), value("OUT.T"));
    EXPECT_EQ(value("OUT/2.P"), value("OUT.P"));
    // The liquid slot receives the substream; the vapour slot holds none.
    EXPECT_EQ(value("FLASH.L/2.FLOW"), value("OUT/2.FLOW"));
    EXPECT_EQ(value("FLASH.V/2.FLOW"), 0.0);
    for (const char* slot : {"FLASH.V/2.", "FLASH.L/2."}) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(value(std::string(slot) + "T"), value("OUT.T"));
      EXPECT_EQ(value(std::string(slot) + "P"), value("OUT.P"));
    }
    EXPECT_EQ(value("FLASH.L/2.X(EBENZENE)"), value("OUT/2.X(EBENZENE)"));
    // The rows of the further substream and its slots vanish there: what is left is the flash's
    // rounding and the inlets' pressures, a psi apart, on the outlet's pressure rows.
    std::vector<double> f(static_cast<std::size_t>(run.neq));
    EXPECT_EQ(run.res(x, f), 0);
    double worst = 0.0;
    for (double r : f) worst = std::max(worst, std::fabs(r));
    EXPECT_LE(worst, 1.0 + 1e-9);
  }
}

}  // namespace
}  // namespace qrorb::test
