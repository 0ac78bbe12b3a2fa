// Message boxes of the thermodynamic keyword routines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qrorb::thermo {

// "  Reading "<model>" configuration file."
std::string reading_line(std::string_view model);

// ERROR box: the reading line, an empty line, then the given lines.
void config_error(std::int64_t unit, std::string_view model, std::initializer_list<std::string> lines);

}  // namespace qrorb::thermo
