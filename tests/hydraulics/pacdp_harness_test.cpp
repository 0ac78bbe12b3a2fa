// The packed-column pressure-drop model in the instance harness: dumped packing and structured
// packing (size option 1), each on benzene/toluene at 1 atm at a state moved off its solution and
// at the solution, solved by the harness with streams and design held.
#include "hydraulics/hydraulics_configs.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig packing(const std::string& label, const std::vector<std::string>& words, const std::string& states,
                      const std::vector<std::string>& reserved) {
  return qrorb::test::hydraulics::section(label, "PACDP", "PK1", words, states,
                                          qrorb::test::hydraulics::packing_held(reserved));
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
