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
  HarnessConfig c = word_config(label, "SPLIT", "SPL1", kSplitComponents, {}, words);
  c.rtol = 1e-5;
  c.atol = 1e-7;
  return c;
}

// The words with the two-substream class in front.
inline std::vector<std::string> with_two_substreams(std::vector<std::string> words) {
  words.insert(words.begin(), kSplitTwoSubstreams.begin(), kSplitTwoSubstreams.end());
  return words;
}

// With inlets mixed in front the splitter has no pattern of its own, and the harness probes its
// twin at the generic states; a flow code's row (5, 6, 9, 10, 13, 14, 17, 18) reads SPEC on one
// piece only. The mixed inlet's totals at 100 lie far above the outlets' generic totals (below 1
// each), so every SPEC at 50 puts its row on the SPEC piece at the first generic state (below what
// the outlets before leave of the inlet for 5, 9, 13, 17; between their running sum and the inlet
// for 6, 10, 14, 18), and at 200 on the remainder piece at the others: the probed structure holds
// both. The other codes' rows are linear in SPEC and read it at any value.
inline void split_pieces_at_generic_states(const std::vector<std::string>& labels, std::vector<double>& x) {
  const bool first = x == generic_state(labels, 0.0);
  const auto ends = [](const std::string& l, const std::string& tail) {
    return l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
    const std::string& l = labels[i];
    if (l.rfind("OUT", 0) == 0 && ends(l, ".SPEC")) x[i] = first ? 50.0 : 200.0;
    if (l.rfind("FEED", 0) != 0) continue;
    for (const char* total : {".MASS", ".FLOW", ".VOLU", ".STDV", ".TOTMASS", ".TOTMOLE", ".TOTVOLU", ".TOTSTDV"})
      if (ends(l, total)) x[i] = 100.0;
  }
}

// The splitter's configurations' own set-up from their words: with inlets mixed in front, the
// generic values above; without (and not in the short form), a solid block in the inlet counts 4
// nonzeros more than its own pattern holds: its count keeps the entries that blend the solid into
// a host's enthalpy and molar-volume rows, which the splitter's inlet does not have.
inline void split_set_up(HarnessConfig& c) {
  const kit::Options& o = c.config.options;
  const bool mixed = o.integer("MIX", 0) != 0;
  if (mixed) c.generic_values = split_pieces_at_generic_states;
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
