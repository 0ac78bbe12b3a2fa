// The small column the column tests start from: four trays of benzene and toluene with a condenser,
// a reboiler and a flashed feed on tray 2, and (unless asked without) a liquid distillate drawn
// from tray 1.
#pragma once

#include <string>
#include <vector>

namespace qrorb::test {

inline std::vector<std::string> small_column_words(bool liquid_distillate = true) {
  std::vector<std::string> w = {"TRAYS=4", "FEEDS=2,0,100,205,15.9,0.5,0.5"};
  if (liquid_distillate) w.push_back("LDRAWS=1,20");
  for (const char* more : {"COOLERS=1", "HEATERS=4", "PRESSURES=1,4",
                           "PROFILE=1,25,60,190,15,0.85,0.15;4,100,45,235,16.8,0.2,0.8"})
    w.push_back(more);
  return w;
}

}  // namespace qrorb::test
