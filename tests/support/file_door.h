// A configuration's option words written as its configuration file, for the option walk's
// comparison of a model's two front doors: the walk configures each configuration from its words
// and from the file written here (with the words that stay words, the host's), and the two must
// agree — both taken or both refused, the same errors counted, the same sizes, positions, labels
// and residuals.
//
// A family's writer is written beside its walk domains, apart from the instance's reading of its
// words, so that the comparison checks one against the other.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/options.h"

namespace qrorb::test {

struct WordsAsFile {
  std::string text;                     // the file's statements, a line each
  std::vector<std::string> host_words;  // "NAME=value" words that apply with a file too
};

// The file a configuration's words make; none where the words say what no statement of the file
// can (a phase code no phase keyword names, a factor without its unit): the comparison then does
// not apply.
using FileWriter = std::function<std::optional<WordsAsFile>(const kit::Options& words)>;

// "KEYWORD = a, b, c": a statement of a list, continued over lines (a trailing comma) so that no
// line passes 80 characters.
std::string list_statement(const std::string& keyword, const std::vector<std::string>& items);

// The name of a loaded component by its identifier, as a configuration file names it; "" for an
// identifier no component has.
std::string component_name(kit::Int id);

// The names of a word's components (identifiers or names, as the instances take them); none when an
// item is neither.
std::optional<std::vector<std::string>> component_names(const std::vector<std::string>& items);

// The statements of a distributing range DIST=first[,last] (positions in a list whose names are
// given; last defaults to the list's end); none when a position lies outside the list.
std::optional<std::string> distributing_range_statements(const std::vector<std::string>& dist,
                                                         const std::vector<std::string>& names);

// A door's messages less what only places a fault in a file: the lines that name a statement's
// line ("on line n") and quote it ("in field ..."), and the line number a message line ends in
// ("Invalid ... option on line n" keeps its words). A file's boxes have them, the words' boxes
// have them only where the words are read as statements, and then on lines of their own; the rest
// of each box, its reading frame included, reads the same through both doors.
std::string without_statement_lines(const std::string& text);

// Writes the text as NAME.CFG into a fresh folder of its own below this process's temporary folder
// and returns the folder (absolute).
std::string write_configuration(const std::string& name, const std::string& text);

}  // namespace qrorb::test
