// Keywords as the initialisation file and the method settings compare them: the first four
// letters of each blank-separated word, upper-cased and blank-padded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qrorb_common/text_field.h"

namespace qrorb::startup {

// Exactly `count` words; missing ones are blank.
inline std::vector<std::string> four_letter_words(std::string_view text, std::size_t count = 5) {
  const std::string t = qrorb::text::upper(text);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (words.size() < count) {
    while (i < t.size() && t[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < t.size() && t[i] != ' ') ++i;
    std::string w = t.substr(start, std::min<std::size_t>(4, i - start));
    w.resize(4, ' ');
    words.push_back(w);
  }
  return words;
}

// A word of a keyword table, blank-padded to four letters (nullptr is a blank word).
inline std::string table_word(const char* w) {
  std::string s(w == nullptr ? "" : w);
  s.resize(4, ' ');
  return s;
}

}  // namespace qrorb::startup
