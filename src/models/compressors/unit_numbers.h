// Unit numbers by name for the compressors: a unit of the registry, or the internal unit of its
// class. Every name asked for is one the registry defines; a look-up error is not counted.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::compressors {

enum class UnitOf { name, internal_of_class };

std::int64_t unit_number(std::string_view name, UnitOf how = UnitOf::name);

}  // namespace qrorb::compressors
