// A flow's unit word and factor word as one choice (kit/unit_words.h): the factor follows the
// unit, a factor alone names its unit, a factor and a unit that disagree are refused; and the
// stream specification, whose report prints both flows with their units' names, refuses a factor
// no unit has (VOLFAC=0.5 made its report print 254.97 under CFM for 8.5 CFM).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/unit_words.h"
#include "kit/variable_units.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::OptionError;
using qrorb::kit::Options;

class FlowUnits : public qrorb::test::HostFixture {};

TEST_F(FlowUnits, TheFactorFollowsTheUnitAndAFactorAloneNamesItsUnit) {
  struct Case {
    std::vector<std::string> words;
    const char* fallback;
    double factor;
    std::string unit;  // display name; "" for none
  };
  const std::vector<Case> cases = {
      {{}, "CFM", 1.0 / 60.0, "CFM"},
      {{"VOLUNIT=CFM"}, "", 1.0 / 60.0, "CFM"},
      {{"VOLUNIT=M FT3/H"}, "CFM", 1e-3, "M ft3/h"},
      {{"VOLUNIT=M3/H"}, "CFM", 0.028316846592, "m3/h"},
      {{"VOLFAC=0.001"}, "CFM", 1e-3, "M ft3/h"},
      {{"VOLFAC=1"}, "CFM", 1.0, "ft3/h"},
      {{"VOLFAC=0.001", "VOLUNIT=M FT3/H"}, "CFM", 1e-3, "M ft3/h"},
      {{"VOLFAC=0.5"}, "CFM", 0.5, ""},  // no unit has it
      {{}, "", 1.0, ""},                 // no unit and the plain product
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? std::string("none") : c.words.front());
    const Options o = Options::parse(c.words);
    const auto f = qrorb::kit::flow_unit_words(o, "VOLFAC", "VOLUNIT", "FT3/H", c.fallback);
    EXPECT_NEAR(f.factor, c.factor, 1e-9 * c.factor);
    EXPECT_EQ(qrorb::kit::unit_name(f.unit), c.unit);
  }
}

TEST_F(FlowUnits, AFactorThatIsNotItsUnitsAndAUnitOfAnotherClassAreRefused) {
  auto refusal = [](const std::vector<std::string>& words) {
    try {
      qrorb::kit::flow_unit_words(Options::parse(words), "VOLFAC", "VOLUNIT", "FT3/H", "CFM");
    } catch (const OptionError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(refusal({"VOLFAC=0.5", "VOLUNIT=CFM"}),
            "options VOLFAC and VOLUNIT: VOLFAC=0.5 makes the flows 2 ft3/h, VOLUNIT names CFM (factor "
            "0.016666667): give the unit alone, its factor follows");
  EXPECT_EQ(refusal({"VOLUNIT=LB/H"}), "option VOLUNIT: lb/h is not a unit of ft3/h");
  EXPECT_EQ(refusal({"VOLUNIT=NOSUCH"}), "option VOLUNIT: no unit NOSUCH");
}

// The stream specification's report prints its flows with MASSUNIT's and VOLUNIT's names: the
// instance's factors are those units', and a factor no unit has is refused by name.
TEST_F(FlowUnits, TheStreamSpecificationsFactorsAreItsUnits) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  qrorb::kit::Int errors = 0;
  auto units_of = [&](const std::vector<std::string>& words) {
    auto m = qrorb::kit::make({"STRM", "S1", "", Options::parse(words)}, errors);
    const auto labels = m->labels();
    const auto units = qrorb::kit::variable_units(*m, labels);
    std::string mass, volu;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (labels[i] == "OUT.MASS") mass = units[i];
      if (labels[i] == "OUT.VOLU") volu = units[i];
    }
    return std::make_pair(mass, volu);
  };
  EXPECT_EQ(units_of({}), std::make_pair(std::string("lb/h"), std::string("CFM")));
  EXPECT_EQ(units_of({"VOLFAC=0.001", "MASSFAC=0.001"}), std::make_pair(std::string("M lb/h"), std::string("M ft3/h")));
  try {
    qrorb::kit::make({"STRM", "S1", "", Options::parse({"VOLFAC=0.5"})}, errors);
    ADD_FAILURE() << "VOLFAC=0.5 taken";
  } catch (const OptionError& e) {
    EXPECT_STREQ(e.what(),
                 "option VOLFAC: no unit has the factor 0.5, and the report prints the flow with its unit: give "
                 "VOLUNIT, its factor follows");
  }
  EXPECT_EQ(errors, 0);
}

}  // namespace
