// Tests on the blank-padded text fields models read from their files and from the host.
#pragma once

#include <string_view>

#include "qrorb_common/text_field.h"

namespace qrorb::models {

// Whether a field holds nothing but padding (blanks, or the NULs a host may pad with).
inline bool blank(std::string_view field) { return text::rtrim(field).empty(); }

}  // namespace qrorb::models
