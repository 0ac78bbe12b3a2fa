// The turbine in the instance harness: the single-phase turbine with its gland stream and each
// option word, the expander of a two-component gas, and the two-phase exhaust of steam with its
// three flash blocks, with and without the Murphree slot.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const std::vector<std::string> kComponents = {"WATER", "METHANE", "ETHANE"};

HarnessConfig turbine(const std::string& label, const std::vector<std::string>& words) {
  return word_config(label, "TURB", "T1", kComponents, {"LIST=1", "PHASE=1", "GLAND=1"}, words);
}

std::vector<HarnessConfig> turbine_configs() {
  std::vector<HarnessConfig> t;
  t.push_back(turbine("steam_turbine", {}));
  t.push_back(turbine("turbine_all_options", {"MULT=1", "PDIFF=1", "PRATIO=1"}));
  t.push_back(turbine("gas_expander", {"LIST=2,3", "GLAND=0"}));
  // One component: the exhaust composition without the warning.
  t.push_back(turbine("steam_expander_exhaust_composition", {"GLAND=0", "DESIGNCOMP=0"}));
  t.push_back(turbine("liquid_exhaust", {"PHASE=-1", "PDIFF=1"}));
  t.push_back(turbine("two_phase_steam", {"PHASE=0"}));
  t.push_back(turbine("two_phase_efficiency_slot", {"PHASE=0", "EFFICIENCY=1", "LIST=1,2"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Turbine, turbine_configs);
