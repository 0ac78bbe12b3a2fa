// The electric motor's reference (kit/reference.h).
#include "kit/reference.h"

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
        {"SPEEDF, ELECF, SHAFTF", "1", "speed, electric and shaft conversion factors (SPEEDF not 0)"},
        {"TORQUEF", "1.6666666666666667E-5", "the torque factor: 2 pi x RPM x N M x TORQUEF in kW (not 0)"},
        {"POWERUNIT, OUTPOWERUNIT", "kW", "the report's power units"},
        {"SPEEDUNIT, OUTSPEEDUNIT", "RPM", "the report's speed units"},
        {"TORQUEUNIT", "N M", "the report's torque unit"},
        {"TITLE", "", "the report's description"},
        {"FORMAT", "FULL", "the report's format"},
        {"TRACE", "0", "the trace level"},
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
