// The UA exchanger in the instance harness, each configuration from its file: the log mean with
// and without FT, the cube-root mean cocurrent, two kettle bundles (fitted section) with FT,
// three vertical bundles on the uncovered area, and the radiant section with and without its
// tube-wall offset. The plain log mean and the radiant section are solved with their inputs held.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig from_file(const std::string& label, const std::string& name, std::vector<std::string> words = {}) {
  HarnessConfig c;
  c.label = label;
  c.config = {"UAMTD", name, "exchangers/uamtd", qrorb::kit::Options::parse(words)};
  c.no_balance = "temperatures only: no streams";
  return c;
}

std::vector<HarnessConfig> uamtd_configs() {
  HarnessConfig plain = from_file("log_mean", "PLAIN");
  plain.states = "exchangers/uamtd_plain.states";
  plain.fixed = {"HOT*", "COLD*", "U", "AREA"};
  plain.golden = "exchangers/golden/uamtd_harness_report.txt";
  HarnessConfig radiant = from_file("radiant", "RADIANT");
  radiant.fixed = {"BRIDGEWALL*",     "PROCESS_IN*", "PROCESS_OUT*", "TUBE_WALL_FACTOR", "MALDISTRIBUTION",
                   "EXCHANGE_FACTOR", "COLD_PLANE*", "CONVECTIVE_U", "TUBE_AREA"};
  return {plain,
          from_file("log_mean_ft", "PLAIN", {"FT=1"}),
          from_file("cube_root_cocurrent", "COCUR"),
          from_file("two_kettle_bundles_ft", "KETTLE", {"FT=1"}),
          from_file("three_vertical_bundles_uncovered", "VERTICAL"),
          radiant,
          from_file("radiant_wall_offset", "RADIANT", {"FT=1"})};
}

}  // namespace

QRORB_INSTANCE_HARNESS(Uamtd, uamtd_configs);
