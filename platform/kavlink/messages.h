// Boxes the host stand-in writes itself, on the unit of the setting "ERR".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrorb::kavlink {

// The unit of an output channel setting ("ERR", "RPT", "STD" ...); standard output when unset.
std::int64_t channel_unit(std::string_view name);

// Writes an ERROR box with these text lines (each from column 6) to the "ERR" channel.
void error_box(const std::vector<std::string>& text);

}  // namespace qrorb::kavlink
