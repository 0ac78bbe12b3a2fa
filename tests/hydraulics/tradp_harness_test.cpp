// The tray pressure-drop model in the instance harness: valve trays open, closed (with the
// downcomer) and with the gradient, sieve trays alone, with both blocks and with both under the
// structural form, bubble-cap trays with the gradient and with the downcomer; each on
// benzene/toluene at 1 atm at a state moved off its solution and at the solution, solved by the
// harness with streams and design held.
#include "hydraulics/hydraulics_configs.h"
#include "qrorb/host.hpp"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig tray(const std::string& label, const std::vector<std::string>& words, const std::string& states,
                   const std::vector<std::string>& design) {
  return qrorb::test::hydraulics::with_tray_pattern_shortfall(
      qrorb::test::hydraulics::section(label, "TRADP", "TR1", words, states,
                                       qrorb::test::hydraulics::tray_held(design)));
}

std::vector<HarnessConfig> tradp_configs() {
  const std::vector<std::string> valve = {"VALVE_WT_A", "VALVE_WT_DIV", "VALVE_K_OPEN", "VALVE_K_CLOSED",
                                          "VALVE_WT_B"};
  const std::vector<std::string> downcomer = {"TRAY_SPACING", "DC_CLEARANCE", "DC_AREA"};
  const std::vector<std::string> cap = {"SLOT_BOTTOM", "SLOT_TOP", "ANNULAR_AREA", "SLOT_AREA"};
  std::vector<std::string> cap_dc = cap;
  cap_dc.insert(cap_dc.end(), downcomer.begin(), downcomer.end());
  std::vector<std::string> closed = valve;
  closed.insert(closed.end(), downcomer.begin(), downcomer.end());
  HarnessConfig sieve = tray("sieve", {"TRAY_TYPE=2"}, "tradp_sieve.states", {});
  sieve.golden = "hydraulics/golden/tradp_sieve_report.txt";
  HarnessConfig closed_dc = tray("valve_closed_downcomer", {"TRAY_TYPE=1", "DOWNCOMER=1"},
                                 "tradp_valve_closed.states", closed);
  closed_dc.golden = "hydraulics/golden/tradp_valve_downcomer_report.txt";
  HarnessConfig spar = tray("sieve_both_structural", {"TRAY_TYPE=2", "DOWNCOMER=1", "GRADIENT=1"},
                            "tradp_sieve_spar.states", downcomer);
  spar.host = [] { qrorb::host::set_int("SPAR", 1); };
  return {tray("valve_open", {"TRAY_TYPE=1"}, "tradp_valve_open.states", valve),
          closed_dc,
          sieve,
          tray("sieve_both", {"TRAY_TYPE=2", "DOWNCOMER=1", "GRADIENT=1"}, "tradp_sieve_both.states", downcomer),
          spar,
          tray("cap_gradient", {"TRAY_TYPE=3", "GRADIENT=1"}, "tradp_cap_gradient.states", cap),
          tray("cap_downcomer", {"TRAY_TYPE=3", "DOWNCOMER=1"}, "tradp_cap_downcomer.states", cap_dc),
          tray("valve_gradient", {"TRAY_TYPE=1", "GRADIENT=1"}, "tradp_valve_gradient.states", valve)};
}

}  // namespace

QRORB_INSTANCE_HARNESS(TrayPressureDrop, tradp_configs);
