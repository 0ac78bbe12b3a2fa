// The turbine in the instance harness: the single-phase steam turbine with its gland stream
// (solved for its exhaust and power with its inlet and design data held) and each option word, the expander of a
// two-component gas, and the two-phase exhaust of steam with its three flash blocks, with and without the Murphree
// slot.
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
  HarnessConfig steam = turbine("steam_turbine", {"COEF=0,0.055,0,0", "ENERGYFAC=0.393014"});
  steam.states = "turbines/steam_turbine.states";
  steam.fixed = {"SPEED",        "LOSSES", "BIAS",  "DESIGN.T",    "DESIGN.P",   "DESIGN.X(WATER)",
                 "DESIGN.EXH.P", "REF.T",  "REF.P", "MMAX.REF",    "IN.FLOW",    "IN.T",
                 "IN.P",         "IN.H",   "IN.V",  "IN.X(WATER)", "GLAND.FLOW", "OUT.P"};
  t.push_back(steam);
  t.push_back(turbine("turbine_all_options", {"MULT=1", "PDIFF=1", "PRATIO=1"}));
  t.push_back(turbine("gas_expander", {"LIST=2,3", "GLAND=0"}));
  // One component: the exhaust composition without the warning.
  t.push_back(turbine("steam_expander_exhaust_composition", {"GLAND=0", "DESIGNCOMP=0"}));
  // Two components: the design-composition warning on every residual call and every derivative
  // pass, with no error counted.
  t.push_back(turbine("gas_expander_exhaust_composition", {"LIST=2,3", "GLAND=0", "DESIGNCOMP=0"}));
  t.push_back(turbine("liquid_exhaust", {"PHASE=-1", "PDIFF=1"}));
  t.push_back(turbine("two_phase_steam", {"PHASE=0"}));
  t.push_back(turbine("two_phase_efficiency_slot", {"PHASE=0", "EFFICIENCY=1", "LIST=1,2"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Turbine, turbine_configs);
