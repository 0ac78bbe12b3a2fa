// The electric motor's reference (kit/reference.h).
#include "kit/reference.h"
#include "kit/unit_words.h"

namespace qrorb::kit {

// The motor's instance reads this record too: its constructor takes defaults and checks from
// `words`, so changing a fallback here can change how a motor is configured, not just what is
// printed.
const Reference& motor_reference() {
  // Built on the first call and then shared, so callers may keep the reference returned. The
  // language makes this first construction safe when threads race to it.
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
        "Powers in POWERUNIT and OUTPOWERUNIT (kW by default), speeds in SPEEDUNIT and OUTSPEEDUNIT (RPM), "
        "torque in TORQUEUNIT (N M), voltage in volts, current in amperes, power factor and efficiency in "
        "percent: the variables hold the units the unit words name, and the factors follow from them.";
    x.held_note =
        "The motor alone; driving a pump, its output power and speed are the pump's drive power "
        "and speed (shared) instead. The solve finds the input power, current, output speed and "
        "torque.";
    // The instance finds its words here by spelling, and its declared_text uses the declaration
    // found without a test, so the unit words and FORMAT must stay declared. The four factors
    // differ: when one is not given, the instance computes it from the units and does not read the
    // fallback. With RPM, N M and kW that is 1 x 1 / 60000 x 1 for TORQUEF.
    x.words = {
        {"SPEEDF, ELECF, SHAFTF", "1",
         "the speed, electric and shaft conversion factors, which follow from the unit words: the output speed "
         "into SPEEDUNIT (from OUTSPEEDUNIT), the motor power into kW (the unit of volts x amperes x percent x "
         "1.73E-5; from POWERUNIT), the output power into POWERUNIT (from OUTPOWERUNIT); 1 with the default units. "
         "Given, each must be that factor (to 1E-4), so that the numbers are in the units that name them",
         kConversionFactor},
        {"TORQUEF", "1.6666666666666667E-5",
         "the torque factor: 2 pi x SPEEDUNIT x TORQUEUNIT x TORQUEF in OUTPOWERUNIT (1/60000 for RPM, N M and "
         "kW); it follows from those unit words, and given must be theirs (to 1E-4)",
         kConversionFactor},
        {"POWERUNIT, OUTPOWERUNIT", "kW", "the units of the motor's and the output power (units of power)"},
        {"SPEEDUNIT, OUTSPEEDUNIT", "RPM", "the units of the motor's and the output speed (units of rotational speed)"},
        {"TORQUEUNIT", "N M", "the unit of the torque (a unit of torque)"},
        {"TITLE", "Motor NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: NONE (its first four characters) no report, any other text the report"},
        {"TRACE", "0", "GEN_OPT word 2, the trace level: above 0 the Jacobian's note of several passes", "integer"},
    };
    // Same labels and order as the instance's kLabels, which is also how the rows index X: POWER
    // is X(1), TORQUE is X(10).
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
    // Ten variables less these six leave four unknowns for the four rows. Row 1 then gives
    // OUT_SPEED, row 3 POWER, row 2 CURRENT from that POWER, and row 4 TORQUE. With OUT_POWER 90
    // and EFF 90 in default units, row 3 gives POWER 100. EFF, VOLTAGE, PFACTOR and SPEED multiply
    // the unknowns, so a zero in one of them leaves its unknown undetermined.
    x.held = {"VOLTAGE", "PFACTOR", "EFF", "OUT_POWER", "SPEED", "RATIO"};
    x.example.components = {"WATER"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
