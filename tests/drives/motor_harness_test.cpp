// The electric motor in the instance harness: its ten variables at its factors of kW, RPM and
// N M, at factors of one and at scaled factors. The motor conserves nothing a host could check
// (its losses are no variable), so it declares no balance and the harness does not solve it;
// tools/examples/motor.case solves it.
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
  return {kw, motor("unit_factors", {"SPEEDF=1", "ELECF=1", "SHAFTF=1", "TORQUEF=1", "FORMAT=NONE"}),
          motor("scaled_factors", {"SPEEDF=2", "ELECF=0.5", "SHAFTF=1.25", "TORQUEF=3E-5"})};
}

}  // namespace

QRORB_INSTANCE_HARNESS(Motor, motor_configs);
