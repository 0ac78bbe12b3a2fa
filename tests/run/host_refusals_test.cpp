// The command-line host refuses a number it cannot hold: the message names the case, the line
// and the word, the exit status is 2 and nothing after the line runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostRefusals : public HostFixture {
 protected:
  using Run = HostRun;
  Run run(const std::string& statement) {
    return run_host(write_file("bad.case", "components METHANE\n" + statement + "\nstart\n"), dir());
  }
};

TEST_F(HostRefusals, NumbersOutOfRangeOrNotFinite) {
  struct Case {
    std::string statement, message;
  };
  const std::vector<Case> cases = {
      {"set int ERR 1e300", "not an integer: 1e300"},
      {"set int ERR 9223372036854775808", "integer out of range: 9223372036854775808"},
      {"set int ERR -9223372036854775809", "integer out of range: -9223372036854775809"},
      {"set int ERR 6.5", "not an integer: 6.5"},
      {"set int ERR 0x10", "not an integer: 0x10"},
      {"set int ERR \"\"", "not an integer: "},
      {"set real TOL nan", "not a finite number: nan"},
      {"set real TOL -inf", "not a finite number: -inf"},
      {"set real TOL infinity", "not a finite number: infinity"},
      {"set real TOL 1e400", "number out of range: 1e400"},
      {"set real TOL 1.5x", "not a number: 1.5x"},
      {"convert ++1 C F", "not a number: ++1"},
      {"thermo 1e19 100 100 1 1", "not an integer: 1e19"},
      {"thermo 0 nan 100 1 1", "not a finite number: nan"},
      {"streammw inf", "not a finite number: inf"},
  };
  for (const Case& c : cases) {
    const Run r = run(c.statement);
    EXPECT_EQ(r.status, 2) << c.statement;
    EXPECT_EQ(r.err, "qrorb-run: " + (dir() / "bad.case").string() + ": line 2: " + c.message + "\n") << c.statement;
    // Nothing after the refused line ran: no start-up and no final count.
    EXPECT_EQ(r.out, "components: 1 loaded\n") << c.statement;
  }
}

// The edges of the ranges are numbers like any other.
TEST_F(HostRefusals, EdgesOfTheRangesAreAccepted) {
  // One case of all six: a refused one would stop the case at its own line, which the message
  // names; one start of the host in place of six.
  const std::vector<std::string> statements = {
      "set int ITER 9223372036854775807",    "set int ITER -9223372036854775808", "set int ITER +7",
      "set real TOL 1.7976931348623157e308", "set real TOL -4.9e-324",            "set real TOL +.5"};
  std::string text;
  for (const std::string& statement : statements) text += (text.empty() ? "" : "\n") + statement;
  const Run r = run(text);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace qrorb::test
