// The pump instance's labels are its own: a flash block places only the words of FLASHENT_IDX its
// case owns, so the words an earlier instance's electrolyte flash left there must name nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "qrorb/flashent.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const std::vector<std::string> kComponents = {"NHEXANE", "NHEPTANE", "WATER", "NA+", "CL-", "NACL(S)"};

std::vector<std::string> labels(const std::vector<std::string>& words) {
  return qrorb::test::configure(word_config("labels", "PUMP", "P1", kComponents, {}, words)).instance->labels();
}

class PumpLabels : public qrorb::test::HostFixture {};

TEST_F(PumpLabels, NoneFromAnEarlierInstancesFlashBlock) {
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

}  // namespace
