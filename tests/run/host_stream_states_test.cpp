// A stream's state as a case states it, checked before anything is computed from it: the flash
// statement's feed and a model's inlet, outlet and named stream refuse the same states (at or
// below absolute zero, at or below 0 pressure absolute, mole fractions below 0 or not summing to
// 1, a flow below 0) with the same message, naming the line and the value; the run stops there.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostStreamStates : public HostFixture {
 protected:
  // The statement after the components, start-up and a mixer of three components (its streams in
  // F and psia); its line is 4.
  HostRun run(const std::string& statement) {
    return run_host(write_file("state.case",
                               "components PROPANE NBUTANE NPENTANE\nstart\n"
                               "model MIXER M1 NIN=2 LISTS=1,2,3;1,2,3;1,2,3\n" +
                                   statement + "\nmodel run\n"),
                    dir());
  }
};

TEST_F(HostStreamStates, EveryStatementRefusesAStateNoStreamCanBeIn) {
  struct Case {
    std::string flow, t, p, comp;
    std::string message;  // after "line 4: "; the flash's units are upper-case as written
  };
  const std::string good = "PROPANE 0.5 NBUTANE 0.3 NPENTANE 0.2";
  const std::vector<Case> cases = {
      {"100", "-600", "-100", "PROPANE 0.5 NBUTANE 0.34 NPENTANE 0.32",
       "the temperature must lie above absolute zero: -600 {F}"},
      {"100", "-459.67", "100", good, "the temperature must lie above absolute zero: -459.67 {F}"},
      {"100", "100", "-100", good, "the pressure must lie above 0 absolute: -100 {psia}"},
      {"100", "100", "0", good, "the pressure must lie above 0 absolute: 0 {psia}"},
      {"100", "100", "100", "PROPANE 0.5 NBUTANE 0.34 NPENTANE 0.32",
       "the mole fractions do not sum to 1: they sum to 1.16"},
      {"100", "100", "100", "PROPANE 1.1 NBUTANE -0.1", "a mole fraction below 0: NBUTANE -0.1"},
      {"-5", "100", "100", good, "the flow must {not be negative}: -5"},
  };
  // Each statement with the state's words; the flash names its units, a model's stream takes the
  // units of its variables (F and psia here).
  struct Door {
    std::string before, after;
    bool flash;
  };
  const std::vector<Door> doors = {
      {"flash", " SPEC ISOTHERMAL", true},
      {"model inlet 1", "", false},
      {"model outlet", "", false},
      {"model stream IN2", "", false},
  };
  auto fill = [](std::string text, bool flash) {
    for (const auto& [braced, flash_text, model_text] :
         {std::tuple<std::string, std::string, std::string>{"{F}", "F", "F"},
          {"{psia}", "PSIA", "psia"},
          {"{not be negative}", "be above 0", "not be negative"}}) {
      const auto at = text.find(braced);
      if (at != std::string::npos) text.replace(at, braced.size(), flash ? flash_text : model_text);
    }
    return text;
  };
  for (const Case& c : cases)
    for (const Door& d : doors) {
      const std::string statement = d.before + " FLOW " + c.flow + " T " + c.t + (d.flash ? " F" : "") + " P " + c.p +
                                    (d.flash ? " PSIA" : "") + " COMP " + c.comp + d.after;
      SCOPED_TRACE(statement);
      const HostRun r = run(statement);
      EXPECT_EQ(r.status, 2) << r.out;
      EXPECT_EQ(r.err,
                "qrorb-run: " + (dir() / "state.case").string() + ": line 4: " + fill(c.message, d.flash) + "\n");
      // Nothing after the refused statement ran.
      EXPECT_EQ(r.out.find("model run"), std::string::npos);
    }
}

// The edges: a stream may carry no flow, sit just above absolute zero or at a gauge pressure
// above the atmosphere's negative, and list some components only.
TEST_F(HostStreamStates, StatesAtTheEdgesAreTaken) {
  for (const std::string statement :
       {"model inlet 1 FLOW 0 T -20 P 45 COMP PROPANE 0.9 NBUTANE 0.1",
        "model stream OUT FLOW 10 T -459 P 0.5 COMP PROPANE 1",
        "model outlet FLOW 10 T 100 P 100 COMP PROPANE 0.3333333 NBUTANE 0.3333333 NPENTANE 0.3333334"}) {
    const HostRun r = run(statement);
    EXPECT_EQ(r.err, "") << statement;
    EXPECT_NE(r.out.find("model run MIXER M1:"), std::string::npos) << statement;
  }
}

}  // namespace
}  // namespace qrorb::test
