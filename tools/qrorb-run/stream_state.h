// The state a statement gives a stream (the flash statement's feed, a model's inlet, outlet or
// any stream), checked before anything is computed from it: a state no stream can be in is
// refused, the message naming the line and the value as written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "case_file.h"

namespace qrorb::run {

struct StatedStream {
  // Each value with the word it was written as; units as the unit registry or the host's variable
  // lists name them (an empty or unknown unit leaves that value unchecked).
  double flow = 0.0, t = 0.0, p = 0.0;
  std::string flow_word, t_word, p_word;
  std::string t_unit, p_unit;
  std::vector<std::string> names;
  std::vector<double> z;
  // z holds mole fractions (else component flows, which need not sum to 1).
  bool fractions = true;
};

// A value in unit `from` in unit `to` (names of the units registry or of the host's variable
// lists, "psia", "M Btu/lbmol"); nullopt when the two are no units that convert into each other.
std::optional<double> value_in(double value, const std::string& from, const std::string& to);

// How little flow the statement takes: a flash needs some feed, a model's stream may carry none.
enum class FlowRule { above_zero, not_negative };

// Fails the statement (its line) when the temperature lies at or below absolute zero, the
// pressure at or below 0 absolute (a gauge unit counts from the atmosphere), the flow breaks the
// rule, a mole fraction or component flow lies below 0, or mole fractions do not sum to 1.
void check_stated_stream(const Statement& st, const StatedStream& s, FlowRule rule);

}  // namespace qrorb::run
