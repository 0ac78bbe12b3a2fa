// The relative humidity model in the instance harness: humid air from the example's file
// (nitrogen, oxygen, argon, water by their full names) and the same air named by identifiers, at
// a moved state and at the solution, solved by the harness with the stream held.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const char* const kNoBalance = "one stream observed: there is nothing to conserve";

std::vector<HarnessConfig> humid_configs() {
  HarnessConfig c;
  c.label = "humid_air_from_its_file";
  c.config = {"HUMID", "HUM1", "../tools/examples/hydraulics", {}};
  c.components = {"NITROGEN", "OXYGEN", "ARGON", "WATER"};
  c.states = "humidity/humid_air.states";
  c.no_balance = kNoBalance;
  c.golden = "humidity/golden/humid_report.txt";
  c.fixed = {"S.FLOW", "S.T", "S.P", "S.H", "S.V", "S.X*"};
  c.nnz_exact = true;
  // The same air from a host that loaded the components by their identifiers.
  HarnessConfig ids = c;
  ids.label = "humid_air_by_identifiers";
  ids.config = {"HUMID", "HUM2", "humidity/config", {}};
  ids.components = {"N2", "O2", "AR", "WATER"};
  ids.golden.clear();
  // Two components, water first (the layout and the water's place follow the file's list), and
  // no report; solved from a generic start.
  HarnessConfig two = c;
  two.label = "water_and_methane";
  two.config = {"HUMID", "HUM3", "humidity/config", {}};
  two.components = {"WATER", "METHANE"};
  two.states.clear();
  two.golden.clear();
  return {c, ids, two};
}

}  // namespace

QRORB_INSTANCE_HARNESS(RelativeHumidity, humid_configs);
