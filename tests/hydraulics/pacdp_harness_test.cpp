// The packed-column pressure-drop model in the instance harness: dumped packing and structured
// packing (size option 1), each on benzene/toluene at 1 atm at a state moved off its solution and
// at the solution, solved by the harness with streams and design held.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const char* const kNoBalance =
    "the vapour and liquid are observed, not mixed or split: the model conserves nothing between them";

HarnessConfig packing(const std::string& label, const std::vector<std::string>& words, const std::string& states,
                      const std::vector<std::string>& reserved) {
  HarnessConfig c;
  c.label = label;
  c.config = {"PACDP", "PK1", "", qrorb::kit::Options::parse(words)};
  c.components = {"BENZENE", "TOLUENE"};
  c.states = "hydraulics/" + states;
  c.no_balance = kNoBalance;
  c.fixed = {"V.*", "L.*", "COL_DIAM", "DEPTH", "PACKING_TYPE", "PACKING_FACTOR"};
  c.fixed.insert(c.fixed.end(), reserved.begin(), reserved.end());
  return c;
}

std::vector<HarnessConfig> pacdp_configs() {
  HarnessConfig dumped = packing("dumped", {"PACKING_TYPE=1"}, "pacdp_dumped.states",
                                 {"BLOCK.35", "BLOCK.36", "BLOCK.37", "BLOCK.42", "BLOCK.43", "BLOCK.44",
                                  "BLOCK.45"});
  dumped.golden = "hydraulics/golden/pacdp_dumped_report.txt";
  return {dumped, packing("structured_size_1", {"PACKING_TYPE=2", "SIZE_OPTION=1"}, "pacdp_structured.states",
                          {"BLOCK.35", "BLOCK.36", "BLOCK.37", "BLOCK.42"})};
}

}  // namespace

QRORB_INSTANCE_HARNESS(PackedPressureDrop, pacdp_configs);
