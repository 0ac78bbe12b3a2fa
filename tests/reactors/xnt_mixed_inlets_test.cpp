// The extent reactor with mixed feeds: a host's start from the feeds puts the mixing block's
// pressure minimum and its drop to the mixed feed where their rows hold, the least feed pressure
// not the first's. Left at generic values (PMIN 0.33 against feeds at 50 to 60 psia), both rows
// started some 50 psia off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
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

// The mixed feed flashed (MIXPHASE 0) in front of a vapour product, from one inlet and from two:
// each inlet's drop is IN<j>.DP and the mixed feed's flash block MIX.FLASH.*, so that every
// position has a name and a host's start fills the block from the inlets; held at the inlets
// (with two, at the mixing's drop from their least pressure), the reactor's drop, the product
// temperature and both conversions, it solves. The file's vapour product left the property level
// without fugacity coefficients, which the mixed feed's flash rows read: they came back constant
// and the start's Jacobian was singular (rank 57 of 62 with one inlet).
TEST_F(XntMixedInlets, FlashedMixedFeedIsNamedAndSolvesFromItsInlets) {
  for (int mix : {1, 2}) {
    SCOPED_TRACE(mix);
    qrorb::test::HarnessConfig hc;
    hc.label = "mixed_flashed";
    hc.config = {"XNT", "SHIFT", "reactors/xnt",
                 qrorb::kit::Options::parse({"CONV=1,1", "MIX=" + std::to_string(mix), "MIXPHASE=0"})};
    hc.components = {"METHANE", "WATER", "CO", "CO2", "H2"};
    hc.inlet_start = true;
    hc.generated = 0;
    for (int k = 1; k <= mix; ++k) {
      const std::string in = "IN" + std::to_string(k);
      hc.fixed.insert(hc.fixed.end(), {in + ".*", mix > 1 ? "!" + in + ".DP" : in + ".DP"});
    }
    if (mix > 1) hc.fixed.push_back("DPMIX");
    hc.fixed.insert(hc.fixed.end(), {"DP", "OUT.T", "CONV*"});
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    const std::vector<std::string> labels = c.instance->labels();
    auto named = [&](const std::string& l) { return std::find(labels.begin(), labels.end(), l) != labels.end(); };
    for (int k = 1; k <= mix; ++k) EXPECT_TRUE(named("IN" + std::to_string(k) + ".DP")) << k;
    EXPECT_TRUE(named("MIX.FLASH.VFRAC"));
    for (const std::string& l : labels) EXPECT_NE(l.rfind("BLOCK.", 0), 0u) << l;
    std::vector<double> x = c.states.front().x;
    const qrorb::host::NewtonResult r = qrorb::test::solve_held(std::move(c.instance), x, hc.fixed);
    EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

}  // namespace
