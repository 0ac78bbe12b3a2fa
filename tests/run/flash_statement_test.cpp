// The flash statement as qrorb-run prints it: the balances of a feed that lists a component it
// does not hold, temperatures found from any start a user gives (checked against an independent
// Peng-Robinson, flash/pr_oracle.h), and the trivial solution K = 1 said as one phase.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "flash/pr_oracle.h"
#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class FlashStatement : public HostFixture {
 protected:
  HostRun run_flash(const std::string& components, const std::string& flash) {
    return run_host(write_file("flash.case", "components " + components + "\nstart\nflash " + flash + "\n"), dir());
  }
};

// The solved state printed after "solved flash": its T (in the statement's unit) and VFRAC.
struct SolvedFlash {
  bool found = false;
  double t = 0.0, vfrac = 0.0;
};

SolvedFlash solved_flash(const std::string& out) {
  SolvedFlash s;
  const std::size_t at = out.find("solved flash of");
  if (at == std::string::npos) return s;
  const std::size_t split = out.find("phase split:  VFRAC ", at), state = out.find("state:        T ", at);
  if (split == std::string::npos || state == std::string::npos) return s;
  s.found = std::sscanf(out.c_str() + split, "phase split:  VFRAC %lf", &s.vfrac) == 1 &&
            std::sscanf(out.c_str() + state, "state:        T %lf", &s.t) == 1;
  return s;
}

// Benzene's bubble point at 1 atm with toluene listed at 0: the phases hold traces of toluene
// (round-off of the solve, 1e-24 of the flow), which balance against the feed's flow, not
// against toluene's own feed of 0 (which printed "components below 1e+277").
TEST_F(FlashStatement, AComponentTheFeedDoesNotHoldBalancesAgainstTheFeedsFlow) {
  const HostRun r = run_flash("BENZENE TOLUENE", "FLOW 1 T 300 K P 1 Atm COMP BENZENE 1 TOLUENE 0 SPEC VFRAC 0 T");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("converged in"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  balances:     components below 1e-12  energy below 1e-12"), std::string::npos) << r.out;
}

// n-pentane/n-hexane (0.4/0.6) at 1 atm held at -170000 kJ/kmol: two phases at 55.90 C. From the
// subcooled 20 C and 50 C the initialisation's Newton steps ran off to 144 C "all liquid" and the
// block's solve failed; the statement now starts between the bubble and dew points and reaches
// the state it reaches from 55 C, whose split the independent flash confirms at that T.
TEST_F(FlashStatement, AnEnthalpyFlashMeetsItsSpecificationFromASubcooledStart) {
  const oracle::PengRobinson pr({"NPENTANE", "NHEXANE"});
  const std::vector<double> z = {0.4, 0.6};
  for (const char* start : {"20", "50", "55"}) {
    SCOPED_TRACE(std::string("from ") + start + " C");
    const HostRun r = run_flash("NPENTANE NHEXANE", std::string("FLOW 100 T ") + start +
                                                        " C P 1 Atm COMP NPENTANE 0.4 NHEXANE 0.6 SPEC ENTHALPY -170000 T");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const SolvedFlash s = solved_flash(r.out);
    ASSERT_TRUE(s.found) << r.out;
    EXPECT_NEAR(s.t, 55.90, 0.01) << r.out;
    EXPECT_NEAR(s.vfrac, 0.4631, 1e-4) << r.out;
    EXPECT_NEAR(oracle::flash(pr, z, s.t + 273.15, 101325.0).v, s.vfrac, 2e-5) << r.out;
  }
}

// Propane at 10 bar, a quarter of its critical pressure: its bubble and dew points and the
// temperature of half vapour are all its saturation, where K = 1 on two different roots. They
// were refused as met "only by the trivial solution"; from a start above the critical
// temperature or far below the saturation the searches found nothing. The saturation is checked
// against the independent equal-fugacity temperature of the two roots.
TEST_F(FlashStatement, APureComponentsSaturationIsFoundFromAnyStart) {
  const oracle::PengRobinson pr({"PROPANE"});
  const double p = 1e6, t_sat = oracle::saturation_temperature(pr, {1.0}, p, 290.0, true);
  ASSERT_GT(std::abs(pr.compressibility({1.0}, t_sat, p, false) / pr.compressibility({1.0}, t_sat, p, true) - 1.0),
            1.0);  // the vapour's root and the liquid's: two phases
  struct Case {
    const char* spec;
    double vfrac;
  };
  for (const Case& c : {Case{"T 20 C P 10 Bar COMP PROPANE 1 SPEC BUBBLE", 0.0},
                        Case{"T 200 C P 10 Bar COMP PROPANE 1 SPEC BUBBLE", 0.0},
                        Case{"T -100 C P 10 Bar COMP PROPANE 1 SPEC DEW", 1.0},
                        Case{"T 20 C P 10 Bar COMP PROPANE 1 SPEC VFRAC 0.5 T", 0.5},
                        Case{"T 200 C P 10 Bar COMP PROPANE 1 SPEC VFRAC 0.5 T", 0.5}}) {
    SCOPED_TRACE(c.spec);
    const HostRun r = run_flash("PROPANE", std::string("FLOW 100 ") + c.spec);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const SolvedFlash s = solved_flash(r.out);
    ASSERT_TRUE(s.found) << r.out;
    EXPECT_NEAR(s.t + 273.15, t_sat, 1e-3) << r.out;
    EXPECT_NEAR(s.vfrac, c.vfrac, 1e-9) << r.out;
  }
}

// Where no split exists the refusal says why: a pure component at or above its critical pressure,
// a mixture whose bubble and dew points are found neither from the statement's T nor from
// Wilson's estimate. A held VFRAC whose estimate is the trivial solution says so, not only that
// the Jacobian is singular there.
TEST_F(FlashStatement, ASplitThatDoesNotExistIsRefusedWithItsCause) {
  struct Case {
    const char *components, *flash, *cause;
  };
  for (const Case& c :
       {Case{"PROPANE", "FLOW 100 T 20 C P 50 Bar COMP PROPANE 1 SPEC BUBBLE",
             "its rows are met only by the trivial solution, K = 1 for every component (one phase in both slots), "
             "which is no bubble point; at P 50 Bar, at or above PROPANE's critical pressure (42.48 Bar), it has one "
             "phase at every temperature"},
        Case{"BENZENE TOLUENE", "FLOW 100 T 368 K P 100 Atm COMP BENZENE 0.5 TOLUENE 0.5 SPEC VFRAC 0.98 T",
             "its Jacobian is singular at the initialisation's estimate, the trivial solution, K = 1 for every "
             "component (one phase in both slots), which is no split; at P 100 Atm none is found from the statement's "
             "T or from Wilson's estimate: the stream has none there (above its critical region)"}}) {
    SCOPED_TRACE(c.flash);
    const HostRun r = run_flash(c.components, c.flash);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(std::string("    not solved: ") + c.cause + "\n"), std::string::npos) << r.out;
    EXPECT_FALSE(solved_flash(r.out).found) << r.out;
  }
}

// Benzene/toluene at 600 K and 100 atm, above their critical region: the estimate and the solved
// block are the trivial solution, whose VFRAC (0.97999) splits nothing. Both print the one phase's
// flow under the caveat, not "vapour 97.999  liquid 2.001".
TEST_F(FlashStatement, TheTrivialSolutionPrintsNoSplit) {
  const HostRun r =
      run_flash("BENZENE TOLUENE", "FLOW 100 T 600 K P 100 Atm COMP BENZENE 0.5 TOLUENE 0.5 SPEC ISOTHERMAL");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string caveat = "trivial solution, which any VFRAC meets), so VFRAC says nothing of a split\n";
  const std::size_t estimate = r.out.find("initialisation estimate:"), solved = r.out.find("solved flash of");
  ASSERT_NE(solved, std::string::npos) << r.out;
  for (const std::size_t from : {estimate, solved}) {
    EXPECT_NE(r.out.find(caveat, from), std::string::npos) << r.out;
    EXPECT_EQ(r.out.compare(r.out.find("  flows kmol/h: ", from), 40, "  flows kmol/h: one phase 100 (no split)"), 0)
        << r.out;
  }
  EXPECT_EQ(r.out.find("liquid 2.001"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace qrorb::test
