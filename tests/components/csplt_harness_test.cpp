// The component splitter in the instance harness: the hand-counted instance (A, B, C into A, B
// and B, C) from its file and from option words, solved with its balances; three outlets with one
// flashed, volume flows, heat streams, equal temperatures, component flows, mass fractions and
// substream totals on an outlet, and a second substream split as well.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

// The enthalpy rows subtract property results of order 1e4 from generic values near 1: central
// differences lose about 1e-5 of the unit derivative to cancellation.
HarnessConfig csplt_words(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "CSPLT", "CS1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"}, {},
                                             words);
  c.rtol = 1e-5;
  c.atol = 1e-6;
  return c;
}

std::vector<HarnessConfig> csplt_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig reader = csplt_words("a_b_c_into_a_b_and_b_c_from_its_file", {});
  reader.config = {"CSPLT", "CS1", "../tools/examples/csplt", {}};
  reader.components = {"PROPANE", "NBUTANE", "NPENTANE"};
  reader.states = "components/csplt_worked.states";
  reader.fixed = {"IN*", "OUT1.DT", "OUT1.DP", "OUT2.DT", "OUT2.DP", "OUT1.SPLIT(NBUTANE)"};
  t.push_back(reader);
  HarnessConfig worked = csplt_words("a_b_c_into_a_b_and_b_c", {"LISTS=1,2,3;1,2;2,3"});
  worked.states = "components/csplt_worked.states";
  worked.fixed = {"IN*", "OUT1.DT", "OUT1.DP", "OUT2.DT", "OUT2.DP", "OUT1.SPLIT(NBUTANE)"};
  t.push_back(worked);
  HarnessConfig three = csplt_words("three_outlets_one_flashed", {"LISTS=1,2,3,4;1,2;2,3,4;3,4", "PHASE=1,0,-1"});
  t.push_back(three);
  t.push_back(csplt_words("volume_flows_liquid_outlets", {"LISTS=1,2,3;1,2;2,3", "PHASE=-1,-1", "VOLUNIT=CFM"}));
  t.push_back(csplt_words("heat_streams_on_both_sides", {"HEAT=1", "HEATIN=2", "HEATOUT=1"}));
  t.push_back(csplt_words("heat_switch_without_streams", {"HEAT=1"}));
  t.push_back(csplt_words("equal_temperatures_three_outlets", {"LISTS=1,2,3;1,2;2,3;1,3", "SAMET=1"}));
  t.push_back(
      csplt_words("flows_fractions_and_totals", {"LISTS=1,2,3;1,2;2,3", "CFBASIS=0,1,5;5,2,1", "MFFLAG=1,1,0;0,0,1",
                                                 "SVCODE=2,3", "MASSUNIT=LB/H", "VOLUNIT=M FT3/H"}));
  t.push_back(csplt_words("single_outlet_takes_everything", {"LISTS=1,2,3;3,1,2"}));
  t.push_back(csplt_words("two_substreams_the_second_split_too",
                          {"CLASS=MIXED,CISOLID", "LISTS=1,2,3;1,2;2,3", "LISTS2=4,1;4;4,1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(ComponentSplitter, csplt_configs);
