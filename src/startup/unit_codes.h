// Unit numbers of names the component routines resolve once and keep.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::startup {

// Unit number of a unit name; 0 (and ierr + 1) when the registry does not hold it.
std::int64_t unit_number(std::string_view name, std::int64_t& ierr);
// Unit number of the current default unit of a named unit's class; 0 (and ierr + 1) when the
// registry does not hold the name.
std::int64_t default_unit_number(std::string_view name, std::int64_t& ierr);
// Value converted between two units; a refusal leaves the value as it was and counts in ierr.
double converted(std::int64_t from, std::int64_t to, double value, std::int64_t& ierr);

}  // namespace qrorb::startup
