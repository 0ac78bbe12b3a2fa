// The control valve in the instance harness: a liquid valve of each characteristic, the liquid
// valve with its choked-liquid block and FL curve over a Cv table, a vapour valve with its xT
// curve, a two-phase outlet with the Murphree slot and one with free water, and the structural
// form of the choked liquid, two-phase and vapour valves. The liquid valve is
// solved for its flow at a given position and outlet pressure.
#include "qrorb/host.hpp"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const std::vector<std::string> kComponents = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};
const std::vector<std::string> kDefaults = {"LIST=1,2,3", "TYPE=1", "ACTION=0"};
// Curves of lift: (lift, value, slope) rows.
const std::string kXt = "XT=0,0.6,0.1;0.5,0.65,0.1;1,0.7,0.1";
const std::string kFl = "FL=0,0.95,-0.1;0.5,0.9,-0.1;1,0.85,-0.1";
const std::string kValveHarnessTable = "CVTABLE=0,0,0.5;0.4,0.3,1;1,1,1.2";

HarnessConfig valve(const std::string& label, const std::vector<std::string>& words) {
  return word_config(label, "VALVE", "V1", kComponents, kDefaults, words);
}

std::vector<HarnessConfig> valve_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig liquid = valve("liquid_equal_percentage", {"PHASE=-1", "SIZE=4", "DRED=6", "DEXP=6"});
  liquid.fixed = {"IN.T",   "IN.P", "IN.H",    "IN.V",  "IN.X*", "DUTY", "OUT.P",
                  "DPBIAS", "POS",  "POSBIAS", "CVMAX", "R",     "KG"};
  liquid.states = "valves/valve_liquid.states";
  liquid.nnz_exact = true;
  t.push_back(liquid);
  t.push_back(valve("liquid_parabolic_reverse", {"PHASE=-1", "TYPE=2", "ACTION=1"}));
  t.push_back(valve("liquid_linear", {"PHASE=-1", "TYPE=3", "SIZE=3"}));
  HarnessConfig choked = valve("liquid_choked_table",
                               {"PHASE=-1", "TYPE=-3", kValveHarnessTable, kFl, "SIZE=4", "DRED=6"});
  choked.nnz_exact = false;
  choked.difference_step = 1e-5;
  t.push_back(choked);
  t.push_back(valve("vapour", {"PHASE=1", kXt, "SIZE=4", "DEXP=8"}));
  HarnessConfig flashed = valve("two_phase_efficiency", {"PHASE=0", "EFFICIENCY=1"});
  t.push_back(flashed);
  HarnessConfig water = valve("two_phase_free_water", {"PHASE=0", "LIST=1,2,3,4", "NFW=4"});
  t.push_back(water);
  // The structural form: the flow row and the flash blocks' rows as plain sums.
  for (const auto& [label, words] :
       {std::pair<std::string, std::vector<std::string>>{"structural_choked", {"PHASE=-1", kFl}},
        std::pair<std::string, std::vector<std::string>>{"structural_two_phase_vapour_side", {"PHASE=0"}},
        std::pair<std::string, std::vector<std::string>>{"structural_vapour", {"PHASE=1", kXt}}}) {
    HarnessConfig c = valve(label, words);
    c.host = [] { qrorb::host::set_int("SPAR", 1); };
    c.difference_step = 1e-5;  // the inlet flash block's volume rows, as for the choked valve above
    t.push_back(c);
  }
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Valve, valve_configs);
