// What every statement of a case file shares: failing with its line, and its words read as
// numbers, integers or upper-case keywords.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "case_file.h"

namespace qrorb::run {

// Ends the statement with a message naming its line.
[[noreturn]] void fail(const Statement& st, const std::string& why);

// A word of the statement as a real or an integer; a word that is neither fails the statement.
double number(const Statement& st, const std::string& word);
std::int64_t integer(const Statement& st, const std::string& word);

std::string upper(std::string s);

// A value in unit `from` (a name of the units registry) in unit `to` of its class; temperatures
// and pressures with their offsets.
double converted(double value, const std::string& from, const std::string& to);

// A row of values after a label, as the flash statements print them.
void print_row(const char* label, const std::vector<double>& v);

}  // namespace qrorb::run
