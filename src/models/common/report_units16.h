// What the valve's and the turbine's reports take from here: unit names as they print them,
// 16-character display names, blank until a look-up succeeds, and the 1PE12.5 and E12.5 fields of
// their values.
#pragma once

#include <string>
#include <string_view>

#include "qrorb/export.h"

namespace qrorb::models {

inline constexpr std::size_t kUnitName = 16;

// The display name of the internal unit set's unit of the class of `name`; a failed look-up
// counts in ierr and leaves `shown` as it was.
void internal_unit_name(std::string_view name, std::string& shown, qr_int& ierr);
// The display name of a unit number; the same on failure.
void unit_display_name(qr_int unit, std::string& shown, qr_int& ierr);

// A value in 1PE12.5 (one digit before the point) and in E12.5.
std::string pe12(double v);
std::string e12(double v);

// A flow as the reports print it: 0 below 1e-5 in magnitude.
double small_flow(double v);

}  // namespace qrorb::models
