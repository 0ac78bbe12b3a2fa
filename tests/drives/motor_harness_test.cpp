// The electric motor in the instance harness: its ten variables in kW, RPM and N M, in other
// units (the factors following from them) and with factors given beside their units. The motor
// conserves nothing a host could check (its losses are no variable), so it declares no balance and
// the harness does not solve it; tools/examples/motor.case solves it.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

HarnessConfig motor(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "MOTOR", "MOT1", {}, {}, words);
  c.nnz_exact = true;
  return c;
}

std::vector<HarnessConfig> motor_configs() {
  HarnessConfig kw = motor("kw_rpm_newton_metres", {});
  kw.golden = "drives/golden/motor_harness_report.txt";
  kw.states = "drives/motor.states";
  // Other units, their factors following from them; and factors given with the units they belong to.
  return {kw, motor("other_units", {"POWERUNIT=HP", "OUTSPEEDUNIT=kRPM", "TORQUEUNIT=Ft Lbf", "FORMAT=NONE"}),
          motor("factors_with_their_units", {"POWERUNIT=HP", "ELECF=0.7457", "OUTPOWERUNIT=HP", "SHAFTF=1",
                                             "SPEEDUNIT=kRPM", "SPEEDF=0.001", "TORQUEF=0.02235"})};
}

}  // namespace

QRORB_INSTANCE_HARNESS(Motor, motor_configs);
