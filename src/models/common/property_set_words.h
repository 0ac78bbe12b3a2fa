// Option words of the instances that evaluate user property sets: a property name as the
// library holds it and a blank-padded name field, each refused when it does not fit.
#pragma once

#include <algorithm>
#include <string>

#include "kit/options.h"
#include "qrorb/user_props.h"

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

// The user-property library counts an unknown property or set at each evaluation and writes no
// word of its own: the instances refuse them by name when configured. `words` is the property as
// property_words() holds it, `field` the set's padded name.
inline void require_known_property(const std::string& name, std::string words, const char* word) {
  Int t = 0, p = 0, x = 0, f = 0, err = 0;
  TFU_CALUP1(words.data(), &t, &p, &x, &f, &err);
  if (err != 0)
    throw OptionError(std::string(word) + ": " + name + " is not a property of the user-property library");
}
inline void require_known_set(const std::string& name, std::string field, const char* word) {
  Int found = 0, n[11] = {};
  TFU_CALUP3(field.data(), &found, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &n[8], &n[9], &n[10],
             static_cast<qr_len>(field.size()));
  if (found == 0) throw OptionError(std::string(word) + ": " + name + " is not a set of the user-property library");
}

}  // namespace qrorb::kit
