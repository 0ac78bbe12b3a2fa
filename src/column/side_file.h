// Side files of a complex column: names that may become file stems and file text, the file's
// lines, and its ERROR boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrorb::column {

// Whether a name may go into a stem or a generated file: no path separator, no quote, no "!"
// and no control character.
bool safe_name(std::string_view name);

// A line of text built by columns (1-based): a later field overwrites an earlier one.
class Line {
 public:
  Line& put(std::size_t column, std::string_view text);
  std::string str() const;  // without trailing blanks

 private:
  std::string s_;
};

// The ERROR box of a side file: "During building of model", then the action on the file and the
// lines that say why, if any.
void side_file_box(std::int64_t unit, std::string_view model, std::string_view action, std::string_view name,
                   std::string_view what, const std::vector<std::string>& why = {});

// Columns of a statement as the keyword reader takes it back whole.
inline constexpr std::size_t kStatementColumns = 80;

// Writes lines to a unit.
void write_lines(std::int64_t unit, const std::vector<std::string>& lines);

// A file's directory, stem and extension as the platform joins them; status 0 when opened.
std::int64_t open_file(std::int64_t unit, std::string_view dir, std::string_view stem, std::string_view ext,
                       std::string_view options);
std::int64_t close_file(std::int64_t unit);
bool file_exists(std::string_view dir, std::string_view stem, std::string_view ext);

}  // namespace qrorb::column
