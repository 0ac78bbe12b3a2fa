// The stream header in the instance harness: its reader's header of two feeds, a product and a
// duty, and from option words the FRACTION form, outlet information streams and a block of
// information streams alone.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig svhdr_words(const std::string& label, const std::vector<std::string>& w) {
  HarnessConfig c;
  c.label = label;
  c.config = {"SVHDR", "HDR1", "", qrorb::kit::Options::parse(w)};
  c.components = {"BENZENE", "TOLUENE", "PROPANE"};
  return c;
}

std::vector<HarnessConfig> svhdr_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig reader;
  reader.label = "flow_form_from_its_file";
  reader.config = {"SVHDR", "HDR1", "../tools/examples/stream_header", {}};
  reader.components = {"BENZENE", "TOLUENE", "PROPANE"};
  t.push_back(reader);
  t.push_back(svhdr_words("fraction_form", {"IN=1,2,3;2,1", "OUT=1,2,3", "INFOIN=1", "STYPE=-1"}));
  t.push_back(svhdr_words("flow_form_outlet_work", {"IN=3,1", "OUT=1,2,3;2", "INFOOUT=1"}));
  t.push_back(svhdr_words("information_streams_alone", {"INFOIN=1", "INFOOUT=1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamHeader, svhdr_configs);
