// The tray and packed pressure-drop models' harness configurations, shared by their tables and
// their option walks: benzene/toluene at 1 atm, from a states file of the layout the words give,
// solved with the streams and the design held.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test::hydraulics {

inline const char* const kNoBalance =
    "the vapour and liquid are observed, not mixed or split: the model conserves nothing between them";

// A section of the family type (instance name, option words) from the states file below
// tests/hydraulics, solved with the variables of held fixed.
inline HarnessConfig section(const std::string& label, const std::string& type, const std::string& name,
                             const std::vector<std::string>& words, const std::string& states,
                             std::vector<std::string> held) {
  HarnessConfig c;
  c.label = label;
  c.config = {type, name, "", kit::Options::parse(words)};
  c.components = {"BENZENE", "TOLUENE"};
  c.states = "hydraulics/" + states;
  c.no_balance = kNoBalance;
  c.fixed = std::move(held);
  return c;
}

// A tray section (TRADP) with what its own pattern holds against NNZ: the tray sizes count 27
// entries for the gradient block of valve and sieve trays and 19 for the downcomer block, where the
// rows read 26 (the five gradient rows and the weir-head row's gradient) and 18 (the four downcomer
// rows and the backup in the head-balance and froth rows), so the pattern falls one entry short of
// NNZ for each such block.
inline HarnessConfig with_tray_pattern_shortfall(HarnessConfig c) {
  const kit::Options& o = c.config.options;
  const long type = std::lround(o.real("TRAY_TYPE", 2.0));
  const bool gradient = o.integer("GRADIENT", 0) == 1 && (type == 1 || type == 2);
  const bool downcomer = o.integer("DOWNCOMER", 0) > 0;
  c.pattern_shortfall = (gradient ? 1 : 0) + (downcomer ? 1 : 0);
  if (c.pattern_shortfall != 0)
    c.pattern_shortfall_reason =
        "the tray sizes count one entry more than the rows read for the valve or sieve gradient block and for "
        "the downcomer block";
  return c;
}

// A tray section's rule: the streams and the tray's design held, with the design of its blocks.
inline std::vector<std::string> tray_held(const std::vector<std::string>& design) {
  std::vector<std::string> f = {"V.*",         "L.*",         "TRAY_TYPE",   "COL_DIAM",
                                "FLOW_PATH",   "WEIR_HEIGHT", "WEIR_LENGTH", "TRAY_THICK",
                                "OPEN_AREA",   "HOLE_DIAM",   "CORR_OPTION", "CAP_PITCH",
                                "ACTIVE_AREA", "WEIR_OPTION", "N_TRAYS",     "AERATION_PARAM"};
  f.insert(f.end(), design.begin(), design.end());
  return f;
}

// A packed section's rule: the streams and the packing's design held, with its reserved slots.
inline std::vector<std::string> packing_held(const std::vector<std::string>& reserved) {
  std::vector<std::string> f = {"V.*", "L.*", "COL_DIAM", "DEPTH", "PACKING_TYPE", "PACKING_FACTOR"};
  f.insert(f.end(), reserved.begin(), reserved.end());
  return f;
}

}  // namespace qrorb::test::hydraulics
