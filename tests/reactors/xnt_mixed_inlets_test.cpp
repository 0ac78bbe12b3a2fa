// The extent reactor with mixed feeds: a host's start from the feeds puts the mixing block's
// pressure minimum and its drop to the mixed feed where their rows hold, the least feed pressure
// not the first's. Left at generic values (PMIN 0.33 against feeds at 50 to 60 psia), both rows
// started some 50 psia off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/mixing_pressures.h"

namespace {

class XntMixedInlets : public qrorb::test::HostFixture {};

TEST_F(XntMixedInlets, PressureMinimumStartsAsItsRowsGiveIt) {
  const double pressures[] = {60.0, 50.0, 55.0};
  for (int mix : {2, 3}) {
    SCOPED_TRACE(mix);
    qrorb::test::HarnessConfig hc;
    hc.label = "mixed_pressures";
    hc.config = {"XNT", "SHIFT", "reactors/xnt",
                 qrorb::kit::Options::parse({"CONV=1,1", "MIX=" + std::to_string(mix)})};
    hc.components = {"METHANE", "WATER", "CO", "CO2", "H2"};
    hc.inlet_start = true;
    hc.generated = 0;
    for (int k = 1; k <= mix; ++k) hc.held_start.push_back({"IN" + std::to_string(k) + ".P", pressures[k - 1]});
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    qrorb::test::expect_mixing_pressures_meet_their_rows(*c.instance, c.states.front().x);
  }
}

}  // namespace
