// The motor's option words as data, walked two at a time (support/option_walk.h). Each
// configuration is solved from the rough start of motor.states with the voltage, power factor,
// efficiency, output power, speed and gearbox ratio held, as tools/examples/motor.case solves it.
#include <cmath>
#include <map>
#include <string>
#include <utility>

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
      // Each factor follows from the unit words (1 with the default kW, RPM and N M; TORQUEF
      // 1/60000, 2 pi x RPM x N M in kW): given, it must be theirs, else the numbers would not be in
      // the units that name them (a value taken beside some units is refused beside others, by
      // refused_if). 0 takes its variable out of its row and a negative one reverses it: refused.
      word("SPEEDF", {"", "1", "0.001", "!0", "!-1"}),
      word("ELECF", {"", "1", "0.7457", "!0", "!-1"}),
      word("SHAFTF", {"", "1", "1.341", "0.7457", "!0", "!-1.25"}),
      word("TORQUEF", {"", "1.6666666666666667E-5", "0.016667", "2.235E-5", "!0", "!-3E-5"}),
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
  // A factor given that its unit words do not make is refused by name (kW and RPM 1, HP 0.7457 kW,
  // kRPM 1000 RPM): SPEEDF takes OUTSPEEDUNIT into SPEEDUNIT, ELECF POWERUNIT into kW, SHAFTF
  // OUTPOWERUNIT into POWERUNIT, TORQUEF SPEEDUNIT x N M into OUTPOWERUNIT over 60000.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::map<std::string, double> scale = {{"KW", 1.0}, {"HP", 0.745699872}, {"RPM", 1.0}, {"KRPM", 1000.0}};
    // A unit word's scale: 0 while it is not chosen, or for a unit its own word refuses.
    auto unit = [&](const char* name, const char* fallback) {
      const auto it = scale.find(w.absent(name) ? std::string(fallback) : w.value(name));
      return it == scale.end() ? 0.0 : it->second;
    };
    const double power = unit("POWERUNIT", "KW"), out_power = unit("OUTPOWERUNIT", "KW");
    const double speed = unit("SPEEDUNIT", "RPM"), out_speed = unit("OUTSPEEDUNIT", "RPM");
    const std::pair<const char*, double> factors[] = {
        {"SPEEDF", speed > 0.0 && out_speed > 0.0 ? out_speed / speed : 0.0},
        {"ELECF", power},
        {"SHAFTF", power > 0.0 && out_power > 0.0 ? out_power / power : 0.0},
        {"TORQUEF", speed > 0.0 && out_power > 0.0 ? speed / 60000.0 / out_power : 0.0}};
    for (const auto& [name, of_units] : factors) {
      const std::string given = w.value(name);
      if (given.empty() || of_units == 0.0 || !(std::stod(given) > 0.0)) continue;
      if (std::fabs(std::stod(given) - of_units) > 1e-4 * of_units)
        return std::string(name) + "=" + given + " is not the factor its unit words make";
    }
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Motor, motor_domains);
