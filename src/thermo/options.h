// The option store and printer, callable from C++ with views and references.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::thermo {

// KAV_THERMOP: keyword and value are blank-padded fields of the given lengths.
void thermop(std::string_view model, std::int64_t io, char* keyword, std::int64_t keyword_len, std::int64_t& code,
             char* value, std::int64_t value_len, std::int64_t* opt, std::int64_t& ierr);

}  // namespace qrorb::thermo
