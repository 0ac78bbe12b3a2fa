// The stream models' option words a host cannot lay a model out with: each refused by name
// (kit::OptionError) before any entry point sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class StreamWords : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

struct RefusedStreamWords {
  const char* type;
  std::vector<std::string> words;
  const char* says;
};

TEST_F(StreamWords, RefusedByName) {
  const RefusedStreamWords cases[] = {
      // an identifier no integer holds (a float-cast overflow under the sanitizers)
      {"STRM", {"LIST=9999999999999999999"}, "option LIST: no component 9999999999999999999"},
      {"STRM", {"SOLID=1e300"}, "option SOLID: no component 1e300"},
      // a mixer list naming no component; more rows than its streams
      {"MIXER", {"NIN=1", "LISTS=0;1,2"}, "option LISTS: no component 0"},
      {"MIXER", {"NIN=1", "LISTS=1;1;1"}, "option LISTS: 3 rows, one per inlet and the outlet's (2)"},
      // a class change whose outlet "MIXED" substream has no namesake, at a code of no one phase
      {"CLCHNG",
       {"INCLASS=S", "INCOMPONENTS=1,2", "OUTCLASS=MIXED", "OUTCOMPONENTS=2,3", "PHASE=0"},
       "option PHASE: an outlet MIXED substream without a namesake is one phase: 1, -1 or -4"},
      {"CLCHNG", {"INCLASS=S", "OUTCLASS=MIXED", "PHASE=2"}, "option PHASE"},
      // a flow unit of another class than the flow's (the report would head a mass flow in CFM)
      {"MIXER", {"MASSUNIT=CFM"}, "option MASSUNIT: CFM is not a unit of lb/h"},
      {"MIXER", {"VOLUNIT=LB/H"}, "option VOLUNIT: lb/h is not a unit of ft3/h"},
      // a mixer without inlets
      {"MIXER", {"NIN=0", "LISTS=1,2,3"}, "option NIN: 0 lies outside 1.."},
      {"SPLIT", {"MASSUNIT=CFM"}, "option MASSUNIT: CFM is not a unit of lb/h"},
      {"SPLIT", {"VOLUNIT=LB/H"}, "option VOLUNIT: lb/h is not a unit of ft3/h"},
      // a standard-volume flag that is neither on (1) nor off (0)
      {"STRM", {"STDVOL=9"}, "option STDVOL: 9 is not YES or NO"},
      {"STRM", {"STDVOL=-1"}, "option STDVOL: -1 is not YES or NO"},
      // a composition heading that is not the values' unit: another code's word, a flow unit of
      // another class than the code's flow, a factor of no unit or of another unit than the one
      // named (the report would head the values with a unit they are not in)
      {"STRM", {"COMPUNIT=2", "COMPTEXT=Wtpct"}, "option COMPTEXT: the values of COMPUNIT=2 are in Molpct"},
      {"STRM", {"COMPUNIT=9", "COMPTEXT=KG/H"}, "option COMPTEXT: kg/h is not a unit of the class of lbmol/h"},
      {"STRM", {"COMPUNIT=9", "COMPFAC=2"}, "option COMPFAC: no unit has the factor 2"},
      {"STRM", {"COMPUNIT=9", "COMPTEXT=KMOL/H", "COMPFAC=1"}, "options COMPFAC and COMPTEXT"},
      {"STRM", {"COMPUNIT=11", "COMPTEXT=STD CFM"}, "option COMPTEXT: no unit STD CFM"},
  };
  for (const RefusedStreamWords& c : cases) {
    SCOPED_TRACE(c.type + (" " + c.words.front()));
    Int errors = 0;
    try {
      qrorb::kit::make({c.type, "M1", "", qrorb::kit::Options::parse(c.words)}, errors);
      ADD_FAILURE() << "taken";
    } catch (const qrorb::kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(errors, 0);
  }
}

// A flow code's values are in the unit the heading names: its factor from the flow is the one
// the reader computes from that unit, whether the unit or its factor is given.
TEST_F(StreamWords, CompositionFlowUnitCarriesItsFactor) {
  auto rows = [](const std::vector<std::string>& words) {
    Int errors = 0;
    auto m = qrorb::kit::make({"STRM", "M1", "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, 0);
    const std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
    std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), 0.0);
    EXPECT_EQ(m->residuals(x.data(), f.data()), 0);
    return f;
  };
  const std::vector<double> kmol = rows({"COMPUNIT=9", "COMPTEXT=KMOL/H"});
  EXPECT_EQ(kmol, rows({"COMPUNIT=9", "COMPFAC=0.45359237"}));
  EXPECT_EQ(kmol, rows({"COMPUNIT=9", "COMPTEXT=kmol/h", "COMPFAC=0.45359237"}));
  EXPECT_NE(kmol, rows({"COMPUNIT=9"}));
  const std::vector<double> std_m3 = rows({"COMPUNIT=12", "STDVOL=1", "COMPTEXT=STD M3/H"});
  EXPECT_EQ(std_m3, rows({"COMPUNIT=12", "STDVOL=1", "COMPTEXT=M3/H"}));
  EXPECT_NE(std_m3, rows({"COMPUNIT=12", "STDVOL=1"}));
}

}  // namespace
