// Boxed messages: banners and framed text lines written to a numbered unit.
// Each routine composes its own lines (their wording and spacing differ from box to box);
// this writes them with the common indentation of five blanks (text from column 6).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "qrorb_common/box_text.h"

namespace qrorb::box {

inline constexpr std::string_view kError = qrorb::boxtext::kError;
inline constexpr std::string_view kInformation = qrorb::boxtext::kInformation;
inline constexpr std::string_view kWarning = qrorb::boxtext::kWarning;
inline constexpr std::string_view kClose = qrorb::boxtext::kClose;
inline constexpr std::string_view kIndent = qrorb::boxtext::kIndent;

// Writes one line to a unit as it stands.
void line(std::int64_t unit, std::string_view text);

// Writes each line with five leading blanks; an empty string is an empty line.
void indented(std::int64_t unit, const std::vector<std::string>& lines);

// The common frame: an empty line, the banner, an empty line, the text lines, an empty line and
// the closing line, all from column 6.
void framed(std::int64_t unit, std::string_view banner, const std::vector<std::string>& text);

// A model's error box: an empty line, the ERROR banner, " Error in model "NAME".", an empty
// line, the body lines, an empty line and the closing line, all from column 6.
void model_error(std::int64_t unit, std::string_view model, const std::vector<std::string>& body);

// A name as boxes print it: without trailing blanks, but at least one character.
std::string shown(std::string_view name);
// A name between double quotes, shown as above.
std::string quoted(std::string_view name);

}  // namespace qrorb::box
