// Propane-rich feeds near propane's critical point (206 F, 616 psia) mixed at 600 psia into a
// flashed outlet: the mix is a liquid some 7 F below its bubble point (the two phases at that
// pressure lie between about 210 and 212 F), where the property call has one root and the host's
// flash finds no phase apart from the liquid. The outlet's flash block then starts just past the
// boundary, its vapour a little off the liquid's twin: started at a split of exactly 0 with the
// vapour the liquid's twin, the split and the phase flows moved together without changing any row
// and the solve stopped at once on a singular Jacobian. Pure propane mixed there (a liquid at 200 F,
// its one root again) has no direction to move its vapour along: its vapour starts as the liquid's
// twin itself, the split past the boundary all the same, where the sum row holds it (it had stopped
// on the same singular Jacobian).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostNearCritical : public HostFixture {};

TEST_F(HostNearCritical, LiquidMixedNearItsCriticalPointSolvesAsOneLiquid) {
  struct Case {
    std::string what, components, lists, extended, inlet1, inlet2;
    double t;  // the liquid's temperature where its enthalpy holds the inlets' (F)
  };
  const std::vector<Case> cases = {
      {"propane and n-butane", "PROPANE NBUTANE", "1,2;1,2;1,2", "", "T 200 P 600 COMP PROPANE 0.95 NBUTANE 0.05",
       "T 210 P 605 COMP PROPANE 0.9 NBUTANE 0.1", 203.347},
      {"propane and n-butane, extended flash", "PROPANE NBUTANE", "1,2;1,2;1,2", " EXTENDED=YES",
       "T 200 P 600 COMP PROPANE 0.95 NBUTANE 0.05", "T 210 P 605 COMP PROPANE 0.9 NBUTANE 0.1", 203.347},
      {"propane alone", "PROPANE", "1;1;1", "", "T 200 P 600 COMP PROPANE 1", "T 200 P 605 COMP PROPANE 1", 199.881},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "set int ERR 6\ncomponents " + c.components + "\nstart\nmodel MIXER MIX1 NIN=2 LISTS=" +
                             c.lists + " PHASE=0" + c.extended + "\nmodel inlet 1 FLOW 10 " + c.inlet1 +
                             "\nmodel inlet 2 FLOW 5 " + c.inlet2 +
                             "\nmodel value IN2.DP 5\nmodel value Q_DUTY 0\n"
                             "solve FIX MIX1.IN* MIX1.!IN1.DP MIX1.Q_DUTY\nmodel run\n";
    const HostRun r = run_host(write_file("near_critical.case", text).string(), dir());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("converged in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("energy below 1e-"), std::string::npos) << r.out;
    // One liquid, the vapour absent: its split at the boundary (where the rows meet its twin, but
    // for rounding), no flow in it.
    const std::optional<double> t = layout_value(r.out, "OUT\\.T"), vfrac = layout_value(r.out, "FLASH\\.VFRAC"),
                                vmole = layout_value(r.out, "FLASH\\.VMOLE"),
                                lmole = layout_value(r.out, "FLASH\\.LMOLE");
    ASSERT_TRUE(t && vfrac && vmole && lmole) << r.out;
    EXPECT_NEAR(*t, c.t, 0.005);
    EXPECT_NEAR(*vfrac, 0.0, 1e-12);
    EXPECT_NEAR(*vmole, 0.0, 1e-9);
    EXPECT_NEAR(*lmole, 15.0, 1e-9);
  }
}

}  // namespace
}  // namespace qrorb::test
