// A case file of the command-line host: one statement a line, words separated by blanks,
// double quotes around a word that holds blanks, "#" starting a comment.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace qrorb::run {

struct Statement {
  int line = 0;
  std::vector<std::string> words;
};

// Splits a case into statements; throws std::runtime_error naming the line of an unclosed quote.
std::vector<Statement> read_case(std::istream& in);

}  // namespace qrorb::run
