// The multistream exchanger in the instance harness: the example and a gas with a liquid solved from
// their starts; three own
// streams against a hot and a cold entry on a 10-interval grid; the duty balance alone; single
// profiles both ways; cold own streams countercurrent with smoothing; a single-profile flag on a
// side of two streams; no entry.
#include "exchangers/mheatx_profile_states.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kMheatxHarnessComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE"};
const std::vector<std::string> kMheatxDefaults = {"C=METHANE,ETHANE", "GRID=3", "TOL=0.1"};

HarnessConfig mheatx(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "MHEATX", "X1", kMheatxHarnessComponents, kMheatxDefaults, words);
  c.rtol = 1e-5;
  c.atol = 1e-5;
  c.generic_values = qrorb::test::mheatx_profiles::generic_values(c.config.options);
  return c;
}

// tools/examples/mheatx.case without its UA held: the gas against two cold entries with no heat
// leak, solved from its start (the grid's interior temperatures moved off the profiles' points,
// where the interpolation has its kinks).
HarnessConfig example() {
  HarnessConfig c = qrorb::test::word_config("example_gas_against_two_cold_entries", "MHEATX", "X1",
                                             kMheatxHarnessComponents, {},
                                             {"C=METHANE,ETHANE,PROPANE", "CODE=1", "PHASE=1", "ENTRIES=-1,-1",
                                              "GRID=10", "FLOW=1", "TOL=0.1"});
  c.states = "exchangers/mheatx_example.states";
  // The solved state's grid reads no point of the second entry's last interval: the second
  // state the checks add reads it.
  c.generic_values = qrorb::test::mheatx_profiles::generic_values(c.config.options);
  c.fixed = {"S1.IN.*", "S1.DP", "ENTRY*", "!ENTRY1.GRID*", "!ENTRY2.GRID*", "LEAK_FRACTION"};
  c.rtol = 1e-5;
  c.atol = 1e-4;             // the rows in Btu/h reach 1e6: their differences carry about 1e-5 of round-off
  c.difference_step = 1e-4;  // rows near 1e6: smaller steps leave round-off above the nonzero threshold
  return c;
}

// A gas and a liquid of other components, both hot, to one outlet temperature against a cold
// entry's duty: each stream's enthalpies are checked by the host's own property calls.
HarnessConfig two_streams() {
  HarnessConfig c = qrorb::test::word_config("gas_and_liquid_of_their_own_components", "MHEATX", "X1",
                                             kMheatxHarnessComponents, {},
                                             {"C=METHANE,ETHANE;ETHANE,PROPANE,NBUTANE", "PHASE=1,-1", "ENTRIES=-1",
                                              "GRID=0"});
  c.states = "exchangers/mheatx_two_streams.states";
  c.fixed = {"S1.IN.*", "S2.IN.*", "S1.DP", "S2.DP", "ENTRY1.DUTY", "LEAK_FRACTION"};
  c.rtol = 1e-5;
  c.atol = 1e-4;
  c.difference_step = 1e-4;  // rows near 1e6: smaller steps leave round-off above the nonzero threshold
  return c;
}

std::vector<HarnessConfig> mheatx_configs() {
  std::vector<HarnessConfig> t;
  t.push_back(example());
  t.push_back(two_streams());
  {
    HarnessConfig c = mheatx("three_streams_two_entries_grid_10",
                             {"C=METHANE,ETHANE;METHANE,PROPANE;ETHANE,PROPANE,NBUTANE", "ENTRIES=1,-1", "GRID=10"});
    c.generated = 1;  // every state costs 33 profile points' property calls per difference
    t.push_back(c);
  }
  t.push_back(mheatx("duty_balance_only", {"C=METHANE,ETHANE;PROPANE,NBUTANE", "ENTRIES=1,-1", "GRID=0"}));
  t.push_back(mheatx("single_profiles_cocurrent", {"ENTRIES=-1", "HOTSINGLE=1", "COLDSINGLE=1", "FLOW=2"}));
  t.push_back(mheatx("cold_own_streams_smoothed", {"C=PROPANE,NBUTANE;ETHANE,PROPANE", "CODE=-1", "PHASE=-1",
                                                   "ENTRIES=1,1", "SMOOTH=0.01", "TOL=0.5", "GRID=4"}));
  t.push_back(mheatx("single_profiles_countercurrent_cold_own",
                     {"C=PROPANE,NBUTANE", "CODE=-1", "PHASE=-1", "ENTRIES=1", "HOTSINGLE=1", "COLDSINGLE=1"}));
  // The flag of a side with two streams counts as 0 in sizes and rows alike.
  t.push_back(
      mheatx("hot_flag_on_two_hot_streams", {"C=METHANE,ETHANE;ETHANE,PROPANE", "ENTRIES=-1", "HOTSINGLE=1"}));
  t.push_back(mheatx("no_entry", {"GRID=2"}));
  return t;
}

// Every variable of every configuration has a label naming what it is.
class MheatxLabels : public qrorb::test::HostFixture {};
TEST_F(MheatxLabels, EveryVariableIsNamed) { qrorb::test::expect_every_variable_named(mheatx_configs()); }

}  // namespace

QRORB_INSTANCE_HARNESS(Mheatx, mheatx_configs);
