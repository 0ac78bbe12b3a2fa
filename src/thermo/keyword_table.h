// The thermodynamic option keywords: option code, the words compared and the printed label.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::thermo {

inline constexpr std::int64_t kInitCode = -1;

// A keyword matches on the first four letters of its first four words. A word given as "" must
// be blank; a word given as nullptr is not looked at.
struct KeywordRow {
  std::int64_t code;
  const char* words[4];
  std::string_view label;
};

// The row of an option code, nullptr for a code not in the table.
const KeywordRow* row_of(std::int64_t code);

// The option code of an upper-cased keyword text (its first four words), 0 when none matches.
std::int64_t lookup_keyword(std::string_view keyword);

// The option code of four keyword words (4 characters each, blank-padded), 0 when none matches.
std::int64_t lookup_words(const std::string_view (&words)[4]);

}  // namespace qrorb::thermo
