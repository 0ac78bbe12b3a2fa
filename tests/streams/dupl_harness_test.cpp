// The stream duplicator in the instance harness: scaled copies with volume flows at the states of
// streams/dupl.states, and from option words each form (plain and scaled copies, volume flows,
// two substreams, one component, the short forms); plain copies solved with their balances.
#include "streams/dupl_fixture.h"

namespace {

using qrorb::test::dupl_words;
using qrorb::test::HarnessConfig;
using qrorb::test::kDuplTwoSubstreams;

std::vector<HarnessConfig> dupl_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig scaled = dupl_words("scaled_with_volume_flows", {"VOLUNIT=CFM", "MODE=2"});
  scaled.states = "streams/dupl.states";
  t.push_back(scaled);
  HarnessConfig one = dupl_words("one_plain_copy", {"NOUT=1"});
  one.fixed = {"IN*"};
  t.push_back(one);
  HarnessConfig plain = dupl_words("two_plain_copies_with_volume_flows", {"VOLUNIT=CFM"});
  plain.fixed = {"IN*"};
  t.push_back(plain);
  t.push_back(dupl_words("one_scaled_copy", {"NOUT=1", "MODE=2"}));
  t.push_back(dupl_words("three_copies_of_one_component", {"COMPONENTS=1", "NOUT=3"}));
  std::vector<std::string> two = kDuplTwoSubstreams;
  two.insert(two.end(), {"VOLUNIT=CFM", "MODE=2"});
  t.push_back(dupl_words("two_substreams_scaled", two));
  t.push_back(dupl_words("short_form_plain", {"FLOWONLY=1", "NOUT=3"}));
  t.push_back(dupl_words("short_form_scaled", {"FLOWONLY=1", "MODE=2"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamDuplicator, dupl_configs);
