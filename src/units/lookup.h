// Look-up of unit names and inquiries on unit numbers. None of these writes a message:
// a failure adds one to the error counter and leaves 0 or blanks.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::units {

// The unit number of a name (leading blanks ignored, case ignored, cut to 16 characters).
// `unit` comes in as a hint and goes out as the result, 0 when the name is not found.
bool find_unit(std::string_view name, std::int64_t& unit, std::int64_t& ierr);

// The class of a unit; 0 (and an error) outside 1 to 276.
std::int64_t unit_class(std::int64_t unit, std::int64_t& ierr);

}  // namespace qrorb::units
