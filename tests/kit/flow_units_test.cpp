// A flow's unit word and factor word as one choice (kit/unit_words.h): the factor follows the
// unit, a factor alone names its unit, a factor and a unit that disagree are refused; and the
// stream specification, whose report prints both flows with their units' names, refuses a factor
// no unit has (VOLFAC=0.5 made its report print 254.97 under CFM for 8.5 CFM).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kit/families.h"
#include "kit/unit_words.h"
#include "kit/variable_units.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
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

// The flange from option words prints its mass flow under MASSUNIT's name too: its factor is that
// unit's, as its reader computes it (the words printed 7.55 M lb/h under lb/h), by default the
// reader's M lb/h; a factor alone names its unit, and a factor no unit has is refused.
TEST_F(FlowUnits, TheFlangesFactorsAreItsUnits) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  qrorb::kit::Int errors = 0;
  // The report's mass flow of 100 lbmol/h of the ORB stream, and the unit it prints it in.
  auto mass_flow = [&](const std::vector<std::string>& words) {
    auto m = qrorb::kit::make({"FLNG", "FL1", "", Options::parse(words)}, errors);
    qrorb::test::LabelledState s(*m);
    s["O.FLOW"] = 100.0, s["O.T"] = 400.0, s["O.P"] = 50.0, s["O.X(BENZENE)"] = 0.5, s["O.X(TOLUENE)"] = 0.3;
    s["O.X(PROPANE)"] = 0.2;
    clear(qrorb::test::kReportUnit);
    EXPECT_EQ(m->report(s.x.data(), qrorb::test::kReportUnit), 0);
    std::istringstream in(captured(qrorb::test::kReportUnit));
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(" Flow rate", 0) == 0)
        return std::make_pair(std::string(qrorb::text::trim(line.substr(16, 14))), std::stod(line.substr(30)));
    ADD_FAILURE() << "no flow rate line";
    return std::make_pair(std::string(), 0.0);
  };
  const double mw = 0.5 * 78.11 + 0.3 * 92.14 + 0.2 * 44.10;
  for (const auto& [words, unit, value] :
       {std::tuple{std::vector<std::string>{}, "M lb/h", 0.1 * mw},
        std::tuple{std::vector<std::string>{"MASSUNIT=LB/H"}, "lb/h", 100.0 * mw},
        std::tuple{std::vector<std::string>{"MASSFAC=1"}, "lb/h", 100.0 * mw},
        std::tuple{std::vector<std::string>{"MASSUNIT=KG/H"}, "kg/h", 100.0 * mw * 0.45359237}}) {
    const auto [printed_unit, printed] = mass_flow(words);
    EXPECT_EQ(printed_unit, unit);
    EXPECT_NEAR(printed, value, 0.01 * value) << unit;
  }
  try {
    qrorb::kit::make({"FLNG", "FL1", "", Options::parse({"MASSFAC=0.5"})}, errors);
    ADD_FAILURE() << "MASSFAC=0.5 taken";
  } catch (const OptionError& e) {
    EXPECT_STREQ(e.what(),
                 "option MASSFAC: no unit has the factor 0.5, and the report prints the flow with its unit: give "
                 "MASSUNIT, its factor follows");
  }
  EXPECT_EQ(errors, 0);
}

// A factor is taken as a unit's to a relative kFactorTolerance: that must never make two units of
// one class one (aliases agree to the registry's rounding, 1e-6).
TEST_F(FlowUnits, NoTwoUnitsOfAClassLieWithinTheFactorTolerance) {
  using Int = qr_int;
  for (Int a = 1; a <= KAV_EUC_UNITS; ++a)
    for (Int b = a + 1; b <= KAV_EUC_UNITS; ++b) {
      Int ca = 0, cb = 0, e = 0;
      KAV_EUCCLASS(&a, &ca, &e);
      KAV_EUCCLASS(&b, &cb, &e);
      if (e != 0 || ca != cb) continue;
      const double one = 1.0, two = 2.0;
      double at_one = 0.0, at_two = 0.0;
      KAV_EUCX(&a, &b, &one, &at_one, &e);
      KAV_EUCX(&a, &b, &two, &at_two, &e);
      if (e != 0) continue;
      const double slope = at_two - at_one;
      const double apart = std::fabs(slope - 1.0);
      EXPECT_FALSE(apart > 1e-6 && apart <= qrorb::kit::kFactorTolerance)
          << "units " << a << " and " << b << " of class " << ca << " differ by a factor of " << slope;
    }
}

}  // namespace
