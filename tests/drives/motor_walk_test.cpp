// The motor's option words as data, walked two at a time (support/option_walk.h). Each
// configuration is solved from the rough start of motor.states with the voltage, power factor,
// efficiency, output power, speed and gearbox ratio held, as tools/examples/motor.case solves it.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains motor_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "MOTOR", "MOT1", {}, {}, {});
  d.base.states = "drives/motor.states";
  d.base.fixed = {"VOLTAGE", "PFACTOR", "EFF", "OUT_POWER", "SPEED", "RATIO"};
  d.base.no_balance = "the motor conserves nothing a host could check: its losses are no variable";
  d.words = {
      // Each factor converts a quantity: 0 takes its variable out of its row, a negative one
      // reverses it (a motor that takes power to give none), so both are refused.
      word("SPEEDF", {"", "1", "2", "!0", "!-1"}),
      word("ELECF", {"", "1", "0.5", "!0", "!-1"}),
      word("SHAFTF", {"", "1", "1.25", "!0", "!-1.25"}),
      word("TORQUEF", {"", "1", "3E-5", "!0", "!-3E-5"}),
      // The report's units: a name the registry lacks, or a unit of another quantity's class.
      word("POWERUNIT", {"", "KW", "HP", "!NOSUCH", "!RPM"}),
      word("OUTPOWERUNIT", {"", "KW", "HP", "!NOSUCH", "!PSIA"}),
      word("SPEEDUNIT", {"", "RPM", "KRPM", "!NOSUCH", "!KW"}),
      word("OUTSPEEDUNIT", {"", "RPM", "!NOSUCH", "!HP"}),
      word("TORQUEUNIT", {"", "!NOSUCH", "!KW"}),  // the torque units ("N M", "Ft Lbf") hold a blank
      // The report compares the first four characters with NONE, upper case: any other text prints it.
      word("FORMAT", {"", "FULL", "NONE", "BRIEF", "none"}),
      word("TITLE", {"", "Walked"}),
      word("TRACE", {"", "0", "1", "-1"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Motor, motor_domains);
