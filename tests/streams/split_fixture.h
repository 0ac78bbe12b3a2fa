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

// The splitter's configurations' own set-up from their words: without inlets mixed in front (and
// not in the short form), a solid block in the inlet counts 4 nonzeros more than its own pattern
// holds: its count keeps the entries that blend the solid into a host's enthalpy and molar-volume
// rows, which the splitter's inlet does not have.
inline void split_set_up(HarnessConfig& c) {
  const kit::Options& o = c.config.options;
  const bool mixed = o.integer("MIX", 0) != 0;
  // As text: the walk also gives FLOWONLY=2, which a yes/no read throws on.
  const std::string short_form = o.text("FLOWONLY", "0");
  if (!mixed && short_form != "1" && short_form != "YES" && o.has("SOLID")) {
    c.pattern_shortfall = 4;
    c.pattern_shortfall_reason =
        "the solid block's count keeps 4 entries for blending into a host's enthalpy and molar-volume rows, "
        "which the splitter's inlet does not have";
  }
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
