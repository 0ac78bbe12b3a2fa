// What the tray, packing and humidity reports take from here: the 8-character unit names they
// label values with, the description and model name as they print them, and the heading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qrorb::hydraulics {

// The name of the internal unit of the class of `name` (KAV_EUCDEF), in 8 characters with its
// trailing blanks; a failed look-up adds one error and gives 8 blanks.
std::string internal_unit8(std::string_view name, std::int64_t& ierr);
// The registry name of a unit number (KAV_EUCUNIT) in 8 characters; a failed look-up adds one
// error and gives 8 blanks.
std::string unit8(std::int64_t unit, std::int64_t& ierr);
// The description cut after its last non-blank character, at least one character.
std::string description(const char* descr, std::int64_t len);
// The model name without trailing blanks.
std::string model_shown(const char* model, std::int64_t len);
// The heading and its underline at column 2, then nothing for an empty heading.
void heading(std::int64_t unit, std::string_view title);

}  // namespace qrorb::hydraulics
