// A variable a solve holds keeps its value: one the case never gave is held at 0, and the solve
// meets its rows there as readily as anywhere. The host names such variables before it solves,
// whether the solve then converges or not, and names none that the case gave a value, nor a reserved slot that no row reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostHeldWithoutValue : public HostFixture {};

constexpr const char* kHeader = "solve: held without a value, so at 0: ";

// A splitter fed 10 lbmol/h whose first outlet's fraction is held: without its value the
// solve sends the whole feed to the second outlet.
std::string splitter_case(const std::string& value_line) {
  return "components BENZENE TOLUENE PROPANE\nstart\nmodel SPLIT S1 RATIO=YES\n"
         "model inlet 1 FLOW 10 T 200 P 30 COMP BENZENE 0.4 TOLUENE 0.3 PROPANE 0.3\n" +
         value_line + "solve FIX S1.IN1* S1.OUT1.FRAC\n";
}

TEST_F(HostHeldWithoutValue, HeldVariablesTheCaseGaveNoValueAreNamed) {
  struct Case {
    std::string name, text, named;  // named: the line's list, empty when no line is expected
  };
  const std::vector<Case> cases = {
      {"fraction not given", splitter_case(""), "S1.OUT1.FRAC"},
      {"fraction given", splitter_case("model value OUT1.FRAC 0.25\n"), ""},
      // The inlet's flow and temperature held without a statement giving them: two named.
      {"inlet partly given",
       "components BENZENE TOLUENE PROPANE\nstart\nmodel SPLIT S1 RATIO=YES\n"
       "model value IN1.P 30\nmodel value IN1.X(BENZENE) 1\nmodel value OUT1.FRAC 0.5\n"
       "solve FIX S1.IN1.FLOW S1.IN1.T S1.IN1.P S1.IN1.X(BENZENE) S1.OUT1.FRAC ITER 1\n",
       "S1.IN1.FLOW and S1.IN1.T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun r = run_host(write_file("held.case", c.text), dir());
    const auto at = r.out.find(kHeader);
    if (c.named.empty()) {
      EXPECT_EQ(at, std::string::npos) << r.out;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << r.out << r.err;
    const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_EQ(line, kHeader + c.named + " (give a value with model value, model stream, model inlet or model outlet)");
    // Said before the solve's iterations.
    EXPECT_LT(at, r.out.find("solve: ", at + 1)) << r.out;
  }
}

}  // namespace
}  // namespace qrorb::test
