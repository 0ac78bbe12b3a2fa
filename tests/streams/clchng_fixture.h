// The stream-class change's configurations for tests: the inlet and outlet classes as option
// words from substream names and component lists, in a host with five components loaded (1
// BENZENE, 2 TOLUENE, 3 PROPANE, 4 EBENZENE, 5 WATER).
#pragma once

#include <string>
#include <vector>

#include "models/streams/clchng_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/clchng.h"
#include "qrorb/host_streams.hpp"
#include "support/instance_harness.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

struct ClchngSub {
  std::string name;
  std::string components;  // "1,2,3"
};

// The words of one class: "<side>CLASS=A,B" and "<side>COMPONENTS=1,2;3".
inline std::vector<std::string> class_words(const std::string& side, const std::vector<ClchngSub>& subs) {
  std::string names = side + "CLASS=", lists = side + "COMPONENTS=";
  for (std::size_t k = 0; k < subs.size(); ++k) {
    names += (k > 0 ? "," : "") + subs[k].name;
    lists += (k > 0 ? ";" : "") + subs[k].components;
  }
  return {names, lists};
}

inline HarnessConfig clchng_words(const std::string& label, const std::vector<ClchngSub>& in,
                                  const std::vector<ClchngSub>& out, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> words = class_words("IN", in);
  for (const auto& w : class_words("OUT", out)) words.push_back(w);
  words.insert(words.end(), extra.begin(), extra.end());
  HarnessConfig c = word_config(label, "CLCHNG", "CLC1", {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"}, {},
                                words);
  c.rtol = 2e-6;
  return c;
}

// One solid substream into a substream of forty components the inlet class lacks, at the states
// of streams/clchng_forty.states. Light gases in a liquid-side call: the differences of the
// property results carry some noise of their own.
inline HarnessConfig clchng_forty() {
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += (i > 1 ? "," : "") + std::to_string(i);
  HarnessConfig c = clchng_words("forty_components_unmatched", {{"CISOLID", "1"}}, {{"NEWSS", forty}});
  c.components = {"H2",       "N2",       "O2",       "AR",       "CO",       "CO2",      "H2S",      "WATER",
                  "NH3",      "SO2",      "HCL",      "CL2",      "METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",
                  "IBUTANE",  "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",  "NNONANE",  "NDECANE",
                  "ETHYLENE", "PROPYLEN", "1-BUTENE", "BUTADIEN", "ACETYLEN", "BENZENE",  "TOLUENE",  "OXYLENE",
                  "MXYLENE",  "PXYLENE",  "EBENZENE", "STYRENE",  "CYCLOHEX", "MCYCLOHX", "METHANOL", "ETHANOL"};
  c.states = "streams/clchng_forty.states";
  c.rtol = 1e-4;
  c.no_balance = "an outlet substream the inlet class lacks is made, and the inlet's is dropped: nothing is conserved";
  return c;
}

}  // namespace qrorb::test
