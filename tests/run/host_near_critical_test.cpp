// Propane-rich feeds near propane's critical point (206 F, 616 psia) mixed at 600 psia into a
// flashed outlet: the mix is a liquid some 7 F below its bubble point (the two phases at that
// pressure lie between about 210 and 212 F), where the property call has one root and the host's
// flash finds no phase apart from the liquid. The outlet's flash block then starts just past the
// boundary, its vapour a little off the liquid's twin: started at a split of exactly 0 with the
// vapour the liquid's twin, the split and the phase flows moved together without changing any row
// and the solve stopped at once on a singular Jacobian.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostNearCritical : public HostFixture {};

TEST_F(HostNearCritical, LiquidMixedNearItsCriticalPointSolvesAsOneLiquid) {
  for (const std::string extended : {"", " EXTENDED=YES"}) {
    SCOPED_TRACE("mixer" + extended);
    const std::string text = "set int ERR 6\ncomponents PROPANE NBUTANE\nstart\n"
                             "model MIXER MIX1 NIN=2 LISTS=1,2;1,2;1,2 PHASE=0" +
                             extended +
                             "\nmodel inlet 1 FLOW 10 T 200 P 600 COMP PROPANE 0.95 NBUTANE 0.05\n"
                             "model inlet 2 FLOW 5 T 210 P 605 COMP PROPANE 0.9 NBUTANE 0.1\n"
                             "model value IN2.DP 5\nmodel value Q_DUTY 0\n"
                             "solve FIX MIX1.IN* MIX1.!IN1.DP MIX1.Q_DUTY\nmodel run\n";
    const HostRun r = run_host(write_file("near_critical.case", text).string(), dir());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("converged in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("energy below 1e-"), std::string::npos) << r.out;
    // One liquid at the temperature where its enthalpy holds the inlets' (203.35 F), the vapour
    // absent: its split at the boundary (where the rows meet its twin, but for rounding), no flow
    // in it.
    const std::optional<double> t = layout_value(r.out, "OUT\\.T"), vfrac = layout_value(r.out, "FLASH\\.VFRAC"),
                                vmole = layout_value(r.out, "FLASH\\.VMOLE"),
                                lmole = layout_value(r.out, "FLASH\\.LMOLE");
    ASSERT_TRUE(t && vfrac && vmole && lmole) << r.out;
    EXPECT_NEAR(*t, 203.347, 0.005);
    EXPECT_NEAR(*vfrac, 0.0, 1e-12);
    EXPECT_NEAR(*vmole, 0.0, 1e-9);
    EXPECT_NEAR(*lmole, 15.0, 1e-9);
  }
}

}  // namespace
}  // namespace qrorb::test
