// The rule of held variables a host solves the extent reactor by, for its host words and its
// file's heat streams: the walk and the harness table both hold their configurations by it.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "kit/options.h"

namespace qrorb::test::xnt_rule {

// The feed, the pressure drop, the product temperature, the conversions, the replacement heats of
// reaction and the inlet heat streams held. With mixed inlets the feed is the stream the mixing
// block forms, and each inlet is held instead: one inlet with its drop to the mixed feed; two or
// more with the mixing's drop from their smoothed least pressure (DPMIX), each inlet's own drop
// following from the pressure they meet at. The heat row ties the inlet heat streams to the duty
// and the outlet heat stream: without one (`outlet_heat_stream` false), the first inlet heat
// stream follows; the auxiliary heat takes the outlet's with the opposite sign. An extent no
// conversion ties (its flag 0 or not given) is held as it is. Words naming no variable of a
// configuration hold nothing.
inline std::vector<std::string> held(const kit::Options& o, bool outlet_heat_stream) {
  int mix = 0;
  std::vector<bool> tied;  // the conversion flags, reaction by reaction
  for (const std::string& w : o.words()) {  // not the accessors: they count a word as asked
    if (w.rfind("MIX=", 0) == 0) mix = std::stoi(w.substr(4));
    if (w.rfind("CONV=", 0) == 0) {
      tied.clear();
      std::istringstream flags(w.substr(5));
      for (std::string flag; std::getline(flags, flag, ',');) tied.push_back(flag == "1");
    }
  }
  std::vector<std::string> fixed;
  if (mix <= 0) fixed = {"IN.*", "IN/*"};
  for (int k = 1; k <= mix; ++k) {
    const std::string in = "IN" + std::to_string(k);
    fixed.insert(fixed.end(), {in + ".*", in + "/*"});
    if (mix > 1) fixed.push_back("!" + in + ".DP");
  }
  if (mix > 1) fixed.push_back("DPMIX");
  fixed.insert(fixed.end(), {"DP", "OUT.T", "CONV*", "HRXN_USE*", "Q_IN*", "EXTENT*"});
  if (!outlet_heat_stream) fixed.push_back("!Q_IN1");
  for (std::size_t r = 0; r < tied.size(); ++r)
    if (tied[r]) fixed.push_back("!EXTENT" + std::to_string(r + 1));
  return fixed;
}

}  // namespace qrorb::test::xnt_rule
