// A flashed outlet that holds one phase at the enthalpy its rows give it (feeds all below their
// bubble point or all above their dew point) is a user's everyday case: its flash block starts
// past its phase boundary, the absent phase's fraction beyond its clip, where the fraction enters
// the summation row alone. Structure probed with the fraction inside its clip only had lacked that
// entry, and the solve stopped at once on a singular Jacobian.
// A wet gas beside its free water whose hydrocarbons form no liquid is the same case: the liquid
// slot starts as the trial phase past the vapour's share, not as a near copy of the vapour, where
// the steps had ended on the trivial split (a singular Jacobian).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostOnePhaseFlash : public HostFixture {};

TEST_F(HostOnePhaseFlash, FlashedOutletOfOnePhaseSolves) {
  struct Case {
    std::string what, text;
    std::string components = "BENZENE TOLUENE";
  };
  const std::vector<Case> cases = {
      {"two subcooled liquids mixed into a flashed outlet",
       "model MIXER MIX1 NIN=2 LISTS=1,2;1,2;1,2 PHASE=0\n"
       "model inlet 1 FLOW 10 T 190 P 14.696 COMP BENZENE 0.5 TOLUENE 0.5 PHASE -1\n"
       "model inlet 2 FLOW 6 T 185 P 14.696 COMP BENZENE 0.5 TOLUENE 0.5 PHASE -1\n"
       "model value IN2.DP 0\nmodel value Q_DUTY 0\n"
       "solve FIX MIX1.IN* MIX1.!IN1.DP MIX1.Q_DUTY\n"},
      {"a subcooled liquid passed through a flashed stream",
       "model STRM S1 LIST=1,2 PASSTHRU=1 PHASE=0\n"
       "model stream IN FLOW 100 T 150 P 14.696 COMP BENZENE 0.5 TOLUENE 0.5 PHASE -1\n"
       "model value IN.DT 2\nmodel value IN.DP 0\n"
       "solve FIX S1.IN.FLOW S1.IN.T S1.IN.P S1.IN.H S1.IN.V S1.IN.X(BENZENE) S1.IN.X(TOLUENE) S1.IN.DT S1.IN.DP\n"},
      {"a superheated vapour flashed at its own enthalpy",
       "model FLASHENT FE1 COMPONENTS=BENZENE,TOLUENE MIX=1\n"
       "model inlet 1 FLOW 10 T 260 P 14.696 COMP BENZENE 0.5 TOLUENE 0.5 PHASE 1\n"
       "model value IN1.DP 0\nsolve FIX FE1.IN1*\n"},
      {"a wet gas at its water dew point flashed with part of its free water carried into the vapour",
       "model FLASHENT FE1 COMPONENTS=METHANE,PROPANE,WATER FREEWATER=WATER ENT_W_IN_V=1\n"
       "model inlet 1 FLOW 10 T 250 P 300 COMP METHANE 0.85 PROPANE 0.05 WATER 0.1\n"
       "model value FLASH.ENT_W_IN_V 0.05\n"
       "solve FIX FE1.IN1.FLOW FE1.IN1.T FE1.IN1.P FE1.IN1.X* FE1.FLASH.ENT_W_IN_V\n",
       "METHANE PROPANE WATER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string head = "set int ERR 6\ncomponents " + c.components + "\nstart\n";
    const HostRun r = run_host(write_file("one_phase.case", head + c.text).string(), dir());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("converged in"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace qrorb::test
