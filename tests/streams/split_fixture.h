// The stream splitter's configurations for tests: option words over benzene, toluene and propane
// in a host with five components loaded (EBENZENE and WATER for a second substream), the volume
// flows at half the volume factor; and that host for the tests that call an entry point by hand.
#pragma once

#include <string>
#include <vector>

#include "models/streams/split_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "support/instance_harness.h"
#include "support/jacobian_checker.h"
#include "support/twin_jacobian.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline const std::vector<std::string> kSplitComponents = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"};

// "MIXED" with benzene, toluene and propane, and a second substream with ethylbenzene and water.
inline const std::vector<std::string> kSplitTwoSubstreams = {"CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5"};

inline HarnessConfig split_words(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = word_config(label, "SPLIT", "SPL1", kSplitComponents, {"VOLFAC=0.5"}, words);
  c.rtol = 1e-5;
  c.atol = 1e-7;
  return c;
}

// The words with the two-substream class in front.
inline std::vector<std::string> with_two_substreams(std::vector<std::string> words) {
  words.insert(words.begin(), kSplitTwoSubstreams.begin(), kSplitTwoSubstreams.end());
  return words;
}

// The host with those components, for tests of the reader and the report through their own arguments.
class SplitHostTest : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load(kSplitComponents);
  }
};

}  // namespace qrorb::test
