// The stream analyzer in the instance harness, each configuration read from its file: a liquid
// with nothing requested, solved with its stream and condition changes held.
#include "support/instance_harness.h"

namespace qrorb::kit {
std::unique_ptr<Instance> make_anlzr(const Config& c, Int& errors);
}

namespace {

using qrorb::test::HarnessConfig;

std::vector<HarnessConfig> anlzr_configs() {
  std::vector<HarnessConfig> t;
  auto add = [&](const std::string& label, const std::string& file) {
    HarnessConfig c;
    c.label = label;
    c.config = {"ANLZR", file, "analyzer/anlzr_cases", {}};
    c.factory = qrorb::kit::make_anlzr;
    c.components = {"NPENTANE", "NHEXANE", "WATER", "METHANE", "NITROGEN", "OXYGEN", "ARGON"};
    c.no_balance = "the analyzer states properties of one stream: it conserves nothing";
    c.fixed = {"IN1*", "DELT", "DELP"};
    t.push_back(std::move(c));
  };
  add("liquid_nothing_requested", "LIQ1");
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamAnalyzerInstance, anlzr_configs);
