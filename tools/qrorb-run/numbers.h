// The numbers of a case file: a word is a number only as a whole, in range and finite.
#pragma once

#include <cstdint>
#include <string>

namespace qrorb::run {

// A real; throws std::runtime_error naming the word when it is not a number, lies outside the
// range of a double, or is not finite ("nan", "inf").
double parse_real(const std::string& word);

// A 64-bit integer; throws std::runtime_error naming the word when it is not an integer or lies
// outside the range of the type.
std::int64_t parse_integer(const std::string& word);

}  // namespace qrorb::run
