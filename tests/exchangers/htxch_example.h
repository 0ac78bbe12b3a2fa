// The exchangers of tools/examples/htxch.case and htxch_zones.case, for the tests that solve them:
// their option words, their start states and what the solves hold.
#pragma once

#include <string>
#include <vector>

namespace qrorb::test::htxch_example {

inline const std::vector<std::string> kComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE"};

// Natural gas cooled by a boiling propane-rich liquid, countercurrent, FT for one shell pass.
inline std::vector<std::string> words() {
  return {"HOT=METHANE,ETHANE,PROPANE",
          "HOTPHASE=1",
          "COLD=PROPANE,NBUTANE",
          "COLDPHASE=0",
          "COLDINPHASE=2",
          "W=1",
          "FT=1",
          "FLOW=1",
          "DF=1e-6",
          "SCALE=1e-6"};
}
inline const char* kStates = "exchangers/htxch_example.states";

// The same gas against the liquid held below its bubble point, rated in three zones.
inline std::vector<std::string> zone_words() {
  return {"HOT=METHANE,ETHANE,PROPANE",
          "HOTPHASE=1",
          "COLD=PROPANE,NBUTANE",
          "COLDPHASE=-1",
          "W=0",
          "FLOW=1",
          "DF=1e-6",
          "SCALE=1e-6",
          "ZONE=1,3,4,2,0,2,0",
          "ZONES=0,1,1,1;0,2,2,-1;0,3,3,3",
          "HOTREF=0,1,2,3",
          "COLDREF=0,1,2,3",
          "ZONEREF=1,2,3",
          "POINTREF=1,2,3"};
}
inline const char* kZoneStates = "exchangers/htxch_zones_example.states";

// Inlets, pressure drops, U and the area; FT's shell passes; the zones' special temperatures.
inline std::vector<std::string> fixed() {
  return {"HOT.IN.*", "COLD.IN.*", "HOT.DP", "COLD.DP", "U", "AREA", "FT.N"};
}
inline std::vector<std::string> zone_fixed() {
  return {"HOT.IN.*", "COLD.IN.*", "HOT.DP", "COLD.DP", "U", "AREA", "HOT.SPECIAL1.T", "COLD.SPECIAL1.T"};
}

}  // namespace qrorb::test::htxch_example
