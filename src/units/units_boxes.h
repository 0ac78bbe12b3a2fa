// The boxed messages of the unit routines.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::units {

// The banner of the registry and conversion boxes (it sits one dash further left than the
// common ERROR banner); the compound-unit boxes use the common one.
inline constexpr std::string_view kUnitsErrorBanner = "+--------------------- ERROR ----------------------+";

// Boxes to the message unit of the setting "ERR".
void sort_stack_box();
void cannot_convert_box(std::string_view from_key, std::string_view to_key);
void corrupted_class_box(std::int64_t unit_class, std::string_view from_key);
void invalid_units_box(std::string_view name);

// Boxes of the compound-unit factors, to the caller's message unit.
void compound_invalid_entry_box(std::int64_t message_unit, std::int64_t n, std::int64_t index, std::int64_t unit);
void compound_zero_factor_box(std::int64_t message_unit, std::int64_t index);

}  // namespace qrorb::units
