// The pump instance from its words: its labels are its own (a flash block places only the words
// of FLASHENT_IDX its case owns, so the words an earlier instance's electrolyte flash left there
// must name nothing), a mixed stream the flash block cannot flash is refused, a curve the curve
// routines have no case for is refused with their box, and the residuals at a state are the same on
// every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "kit/families.h"
#include "qrorb/flashent.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const std::vector<std::string> kPumpInstanceComponents = {"NHEXANE", "NHEPTANE", "WATER", "NA+", "CL-", "NACL(S)"};

std::vector<std::string> labels(const std::vector<std::string>& words) {
  return qrorb::test::configure(word_config("labels", "PUMP", "P1", kPumpInstanceComponents, {}, words))
      .instance->labels();
}

class PumpInstance : public qrorb::test::HostFixture {};

TEST_F(PumpInstance, NoneFromAnEarlierInstancesFlashBlock) {
  // An electrolyte vapour-liquid flash owns words (slacks, true fractions, salts) that the plain
  // cases do not write.
  const std::vector<std::string> brine = {"COMPONENTS=3,4,5,6", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0",
                                          "RLISTS=0;4;0;0",     "STOICH=0,1,1,-1", "PHASE=0"};
  const std::vector<std::vector<std::string>> plain = {
      {"COMPONENTS=1,2,3", "SOLID=3", "MIX=2", "MIXPHASE=0", "PHASE=0"},
      {"COMPONENTS=1,2", "PHASE=0", "SUCTION=1", "SPHASE=0", "AREA=0.3"},
  };
  for (const auto& words : plain) {
    SCOPED_TRACE(words.front() + " " + words.back());
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
    const auto clean = labels(words);
    labels(brine);
    EXPECT_EQ(labels(words), clean);
  }
}

// Without chemistry the mixing block flashes its stream at every phase code but 1, -1 without
// free water, -3 and -4, while the pump's flash block has cases for 0, -1 with free water, -2 and
// 3 only: a code between would leave the mixed stream's enthalpy and volume rows unwritten.
TEST_F(PumpInstance, MixedStreamAtAPhaseCodeWithoutAFlashCaseRefused) {
  struct Case {
    const char* phase;
    bool refused;
  };
  // The short form has no mixing block at all: mixed inlets there are refused too.
  for (const Case& c : {Case{"MIXPHASE=4", true}, Case{"MIXPHASE=2", true}, Case{"MIXPHASE=0", false},
                        Case{"MIXPHASE=-2", false}, Case{"MIXPHASE=1", false}, Case{"FORM=0", true}}) {
    SCOPED_TRACE(c.phase);
    qrorb::test::start_harness_host(kPumpInstanceComponents);
    qrorb::kit::Config config{"PUMP", "P1", "", qrorb::kit::Options::parse({"COMPONENTS=1,2", "MIX=2", c.phase})};
    qrorb::kit::Int errors = 0;
    if (c.refused)
      EXPECT_THROW(qrorb::kit::make(config, errors), qrorb::kit::OptionError);
    else
      EXPECT_NO_THROW(qrorb::kit::make(config, errors));
  }
}

// The outlet's and the mixed stream's flash blocks read fugacity coefficients: run below the
// level that computes them, their rows would read what the suction flash's calls left in the work
// arrays on the call before.
TEST_F(PumpInstance, ResidualsTheSameOnEveryCall) {
  auto c = qrorb::test::configure(word_config("calls", "PUMP", "P1", kPumpInstanceComponents, {},
                                              {"COMPONENTS=1,2", "MIX=2", "MIXPHASE=0", "SUCTION=1", "SPHASE=0"}));
  const auto& x = c.states.front().x;
  std::vector<double> first(static_cast<std::size_t>(c.instance->sizes().neq)), again(first.size());
  EXPECT_EQ(c.instance->residuals(x.data(), first.data()), 0);
  EXPECT_EQ(c.instance->residuals(x.data(), again.data()), 0);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i], first[i]) << "row " << i + 1;
}

// A curve form the curve routines have no case for, or a spline reading more points than its
// table holds, is refused before anything is sized (a form of 2e18 once overflowed the work
// estimate): the routines' own box, one error, no instance.
TEST_F(PumpInstance, CurveFormsOutsideTheRoutinesRefusedWithTheirBox) {
  struct Case {
    std::vector<std::string> words;
    const char* box;
  };
  const std::string table3 = "0,0.3,0.9;0.5,0.6,0.4;1,0.7,-0.2";
  const std::vector<Case> cases = {
      {{"EFFFORM=1977777777777777777", "HEADFORM=9977", "SUCTION=1", "SPHASE=-1"}, "efficiency form"},
      {{"HEADFORM=2"}, "head form"},
      {{"NPSHFORM=-9223372036854775808"}, "head table"},
      {{"EFFFORM=-4", "EFFTABLE=" + table3}, "efficiency table"},
      {{"HEADFORM=-1", "HEADTABLE=0,1,0"}, "head table"},
      {{"FORM=0", "EFFFORM=-3", "EFFTABLE=0,0.3,0.9;0.5,0.6,0.4;0.5,0.7,-0.2"}, "efficiency table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    qrorb::test::start_harness_host(kPumpInstanceComponents);
    std::vector<std::string> words = {"COMPONENTS=1,2"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    qrorb::kit::Int errors = 0;
    clear(qrorb::test::kMessageUnit);
    const auto made = qrorb::kit::make({"PUMP", "P1", "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(messages().find("  Invalid " + std::string(c.box) + " in model P1. "), std::string::npos)
        << messages();
  }
  // The forms the routines take, each with a table of as many rows as a spline reads.
  qrorb::kit::Int errors = 0;
  const auto taken = qrorb::kit::make(
      {"PUMP", "P1", "", qrorb::kit::Options::parse({"COMPONENTS=1,2", "EFFFORM=-3", "EFFTABLE=" + table3,
                                                     "HEADFORM=1", "NPSHFORM=0"})},
      errors);
  EXPECT_NE(taken, nullptr);
  EXPECT_EQ(errors, 0);
}

// The speeds' unit is a speed's: another class is refused by name.
TEST_F(PumpInstance, SpeedUnitOfAnotherClassRefused) {
  qrorb::test::start_harness_host(kPumpInstanceComponents);
  qrorb::kit::Int errors = 0;
  for (const char* word : {"SPEEDUNIT=F", "SPEEDUNIT=NOSUCH"}) {
    qrorb::kit::Config config{"PUMP", "P1", "", qrorb::kit::Options::parse({"COMPONENTS=1,2", word})};
    try {
      qrorb::kit::make(config, errors);
      ADD_FAILURE() << word << " taken";
    } catch (const qrorb::kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find("option SPEEDUNIT"), std::string::npos) << e.what();
    }
  }
  qrorb::kit::Config rps{"PUMP", "P1", "", qrorb::kit::Options::parse({"COMPONENTS=1,2", "SPEEDUNIT=RPS"})};
  EXPECT_NO_THROW(qrorb::kit::make(rps, errors));
}

}  // namespace
