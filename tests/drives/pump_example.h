// The pump of tools/examples/pump.case, for the tests that solve it: its option words (n-hexane,
// percent form, spline efficiency over m3/h, cubic head in m at a reference speed, suction block;
// factors to m3/h, kg/h and kW), its start state and what the solve holds.
#pragma once

#include <string>
#include <vector>

namespace qrorb::test::pump_example {

inline constexpr double kVolf = 0.028316846592, kMassf = 0.45359237, kPressf = 0.0019152103592,
                        kHeadf = 2.7240694444e-6, kEnthf = 2.9307107017222e-4;

inline std::vector<std::string> words() {
  return {"COMPONENTS=NHEXANE",
          "FORM=2",
          "SPEED=1",
          "EFFFORM=-5",
          "EFFTABLE=0,0,5.5;10,45,3;20,65,1.4;30,72,0.15;40,68,-0.7",
          "HEADFORM=1",
          "SUCTION=1",
          "SPHASE=0",
          "VOLF=0.028316846592",
          "MASSF=0.45359237",
          "PRESSF=0.0019152103592",
          "HEADF=2.7240694444e-6",
          "ENTHF=2.9307107017222e-4"};
}

inline const char* kStates = "drives/pump_example.states";

// Inlet state, outlet pressure, speeds, curves and the suction flash at its bubble point.
inline std::vector<std::string> fixed() {
  return {"IN.T",    "IN.P",      "IN.H",        "IN.V",
          "IN.X*",   "OUT.P",     "SPEED",       "REF_SPEED",
          "SCALE",   "EFF.EXPO",  "EFF.OFFSET",  "DRIVE_EFF",
          "HEAD.C*", "HEAD.EXPO", "HEAD.OFFSET", "SUCTION.FLASH.VFRAC"};
}

}  // namespace qrorb::test::pump_example
