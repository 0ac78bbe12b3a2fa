// The electric motor's reference (kit/reference.h).
#include "kit/reference.h"
#include "kit/unit_words.h"

namespace qrorb::kit {

const Reference& motor_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "MOTOR";
    x.title = "electric motor with gearbox";
    x.summary =
        "An electric motor and its gearbox: the input power from voltage, current and power "
        "factor, the output power through the efficiency, the output speed through the gear ratio, "
        "the torque.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "Powers in kW, speeds in RPM, voltage in volts, current in amperes, power factor and "
        "efficiency in percent, torque in N m, as the factors' defaults make them; the unit words "
        "name them for the report.";
    x.held_note =
        "The motor alone; driving a pump, its output power and speed are the pump's drive power "
        "and speed (shared) instead. The solve finds the input power, current, output speed and "
        "torque.";
    x.words = {
        {"SPEEDF, ELECF, SHAFTF", "1",
         "the speed, electric and shaft conversion factors: output speed into the motor speed's unit, motor "
         "power into kW (the unit of volts x amperes x percent x 1.73E-5), output power into the motor power's "
         "unit; each above 0 (a factor of 0 takes its variable out of its row, a negative one reverses it)",
         kConversionFactor},
        {"TORQUEF", "1.6666666666666667E-5",
         "the torque factor: 2 pi x RPM x N M x TORQUEF in kW; above 0", kConversionFactor},
        {"POWERUNIT, OUTPOWERUNIT", "kW", "the report's power units (units of power)"},
        {"SPEEDUNIT, OUTSPEEDUNIT", "RPM", "the report's speed units (units of rotational speed)"},
        {"TORQUEUNIT", "N M", "the report's torque unit (a unit of torque)"},
        {"TITLE", "Motor NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: NONE (its first four characters) no report, any other text the report"},
        {"TRACE", "0", "GEN_OPT word 2, the trace level: above 0 the Jacobian's note of several passes", "integer"},
    };
    x.variables = {
        {"POWER", "electric input power"},
        {"SPEED", "motor speed"},
        {"OUT_SPEED", "output speed after the gearbox"},
        {"RATIO", "gearbox ratio, output over input"},
        {"VOLTAGE", "voltage"},
        {"CURRENT", "current"},
        {"PFACTOR", "power factor"},
        {"EFF", "efficiency"},
        {"OUT_POWER", "output (shaft) power"},
        {"TORQUE", "output torque"},
    };
    x.held = {"VOLTAGE", "PFACTOR", "EFF", "OUT_POWER", "SPEED", "RATIO"};
    x.example.components = {"WATER"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
