// Option words of the instances that evaluate user property sets: a property name as the
// library holds it and a blank-padded name field, each refused when it does not fit.
#pragma once

#include <algorithm>
#include <string>

#include "kit/options.h"

namespace qrorb::kit {

// A property name as two 8-character words of four characters each ("CPMX" -> "CPMX    " and
// a blank word; "D1160T" -> "D116    " and "0T      ").
inline std::string property_words(const std::string& name, const char* word) {
  if (name.size() > 8) throw OptionError(std::string(word) + ": at most eight characters");
  std::string a = name.substr(0, std::min<std::size_t>(4, name.size())), b = name.size() > 4 ? name.substr(4) : "";
  a.resize(8, ' ');
  b.resize(8, ' ');
  return a + b;
}

// Text blank-padded to a field of n characters.
inline std::string padded(std::string s, std::size_t n, const char* word) {
  if (s.size() > n) throw OptionError(std::string(word) + ": at most " + std::to_string(n) + " characters");
  s.resize(n, ' ');
  return s;
}

}  // namespace qrorb::kit
