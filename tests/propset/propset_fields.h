// Name fields of the property-set block as a host passes them.
#pragma once

#include <algorithm>
#include <string>

namespace qrorb::test {

inline std::string field16(const std::string& s) {
  std::string f = s;
  f.resize(16, ' ');
  return f;
}
// A property name as two words of four characters, each blank-padded to eight.
inline std::string prop_words(const std::string& name) {
  std::string a = name.substr(0, std::min<std::size_t>(4, name.size())), b = name.size() > 4 ? name.substr(4) : "";
  a.resize(8, ' ');
  b.resize(8, ' ');
  return a + b;
}

}  // namespace qrorb::test
