// The flash statement's solved state as qrorb-run prints it: the balances of a feed that lists a
// component it does not hold (a pure component named beside another at 0).
#include <gtest/gtest.h>

#include <string>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class FlashStatement : public HostFixture {};

// Benzene's bubble point at 1 atm with toluene listed at 0: the phases hold traces of toluene
// (round-off of the solve, 1e-24 of the flow), which balance against the feed's flow, not
// against toluene's own feed of 0 (which printed "components below 1e+277").
TEST_F(FlashStatement, AComponentTheFeedDoesNotHoldBalancesAgainstTheFeedsFlow) {
  const HostRun r = run_host(write_file("pure.case",
                                        "components BENZENE TOLUENE\nstart\n"
                                        "flash FLOW 1 T 300 K P 1 Atm COMP BENZENE 1 TOLUENE 0 SPEC VFRAC 0 T\n"),
                             dir());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("converged in"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  balances:     components below 1e-12  energy below 1e-12"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace qrorb::test
