// The physical limits the instances declare, as the command-line host applies them: a value held
// outside its variable's range is refused before the solve (status 2, the statement's line, the
// value, the limit and why); a solve that meets its rows outside a limit ends the run with status
// 3 and a last line that says so, after the "root not physical" lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostLimits : public HostFixture {
 protected:
  static std::string example(const std::string& name) {
    return file_text(std::string(QRORB_SOURCE_DIR) + "/tools/examples/" + name + ".case");
  }
  // The example case with a statement put in before its first solve, which also holds `held`
  // where one is given.
  HostRun run_with(const std::string& name, const std::string& statement, const std::string& held = "") {
    std::string text = example(name);
    const auto solve = text.find("\nsolve ");
    EXPECT_NE(solve, std::string::npos) << name;
    if (!held.empty()) {
      EXPECT_EQ(text.compare(solve, 11, "\nsolve FIX "), 0) << name;
      text.insert(solve + 11, held + " ");
    }
    text.insert(solve + 1, statement + "\n");
    return run_host(write_file(name + ".case", text), dir());
  }
  static std::string last_line(const std::string& out) {
    const auto end = out.find_last_not_of('\n');
    return out.substr(out.rfind('\n', end) + 1, end - out.rfind('\n', end));
  }
};

TEST_F(HostLimits, AValueHeldOutsideItsRangeIsRefused) {
  struct Case {
    std::string example, statement, message, held = "";
  };
  const std::vector<Case> cases = {
      {"compr", "model value EFF 1.5", "C1.EFF is held at 1.5, above 1: an efficiency lies above 0 and at most 1"},
      {"compr", "model value EFF 0", "C1.EFF is held at 0, at or below 0: an efficiency lies above 0 and at most 1"},
      {"compr", "model value MECH_EFF 1.02",
       "C1.MECH_EFF is held at 1.02, above 1: an efficiency lies above 0 and at most 1"},
      {"valve_vapour", "model value POS 150",
       "V1.POS is held at 150 %, above 100 %: a valve's position lies between closed, 0 %, and fully open, 100 %"},
      {"compr", "model value IN1.FLOW -1",
       "C1.IN1.FLOW is held at -1 kmol/s, below 0 kmol/s: a stream's flow is not negative"},
      {"motor", "model value EFF 104",
       "MOT1.EFF is held at 104 %, above 100 %: OUT_POWER = EFF % x POWER: the output power is not above the input "
       "nor below 0"},
      {"motor", "model value PFACTOR -5",
       "MOT1.PFACTOR is held at -5 %, below 0 %: POWER = PFACTOR % x the apparent power (volts x amperes): it is "
       "not above that nor below 0"},
      {"turbine", "model value EFF 120",
       "T1.EFF is held at 120 %, above 100 %: the exhaust's enthalpy drop = EFF % x the isentropic drop: it is not "
       "above the isentropic drop nor below 0",
       "T1.EFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example + ": " + c.statement);
    const HostRun r = run_with(c.example, c.statement, c.held);
    EXPECT_EQ(r.status, 2) << r.out;
    const std::string prefix = "qrorb-run: " + (dir() / (c.example + ".case")).string() + ": line ";
    ASSERT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(": " + c.message + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("iteration"), std::string::npos) << "solved anyway";
  }
}

// Rows met at a state no plant reaches: the run goes on, and ends with its own status. The line
// names what lies outside: a limit's variable, or a vapour outlet's substream whose only root is
// a liquid's, the first substream or a class's "MIXED" substream named second, behind a solid
// (mixer_mixed_second: it had gone unchecked, the check taking the first substream alone).
TEST_F(HostLimits, ARootOutsideALimitEndsWithStatusThree) {
  struct Case {
    std::string example, line;
  };
  const std::vector<Case> cases = {
      {"valve_beyond_open", "\nV1 root not physical: POS 117.472 % above 100 % "},
      {"mixer_liquid_feeds", "\nMIX1 root not physical: OUT is a vapour stream, but at "},
      {"mixer_mixed_second", "\nMIX1 root not physical: OUT/2 is a vapour stream, but at "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    const HostRun r = run_host(std::string(QRORB_SOURCE_DIR) + "/tools/examples/" + c.example + ".case", dir());
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" root not physical: "), r.out.rfind(" root not physical: ")) << "one line only: " << r.out;
    EXPECT_NE(r.out.find("\nerrors counted: 0\n"), std::string::npos);
    EXPECT_EQ(last_line(r.out).rfind("not physical: 1 root the rows admit and no plant reaches", 0), 0u) << r.out;
  }
}

// A solved exchanger within its limits that a designer would not build: a warning line each, the
// status unchanged. A larger area takes the one-shell-pass exchanger of the example past a
// temperature cross (its cold outlet warmer than its hot outlet) and then below an FT of 0.75.
TEST_F(HostLimits, AnExchangerWarnsOfATemperatureCrossAndALowFt) {
  struct Case {
    std::string statement;
    bool cross, low_ft;
  };
  const std::vector<Case> cases = {
      {"model value AREA 250", false, false},
      {"model value AREA 600", true, false},
      {"model value AREA 1000", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const HostRun r = run_with("htxch", c.statement);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("converged"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" root not physical: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nE1 warning: temperatures cross: the cold outlet at ") != std::string::npos, c.cross)
        << r.out;
    EXPECT_EQ(r.out.find("\nE1 warning: FT 0.") != std::string::npos, c.low_ft) << r.out;
    if (c.low_ft) {
      EXPECT_NE(r.out.find(" is below about 0.75 with 1 shell pass (FT.N): "), std::string::npos) << r.out;
    }
    if (!c.cross && !c.low_ft) {
      EXPECT_EQ(r.out.find(" warning: "), std::string::npos) << r.out;
    }
  }
}

}  // namespace
}  // namespace qrorb::test
