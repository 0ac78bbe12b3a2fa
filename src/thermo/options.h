// The option store and printer, callable from C++ with views and references.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::thermo {

// KAV_THERMOP: keyword and value are blank-padded fields of the given lengths.
void thermop(std::string_view model, std::int64_t io, char* keyword, std::int64_t keyword_len, std::int64_t& code,
             char* value, std::int64_t value_len, std::int64_t* opt, std::int64_t& ierr);

// The property level and fugacity request (THERMO_OPT words 2 and 29) where the options leave
// them open (negative), as the phase code asks: level 4 with fugacity coefficients where the
// stream is flashed to equilibrium (codes 0, -2 and 3, and -1 with free water), level 2 without
// them otherwise.
void default_property_level(std::int64_t* opt, std::int64_t phase, std::int64_t free_water);

// Whether a distributing range narrower than the list stands after the configuration readers'
// check: only at the vapour-liquid codes 0 and 3, and with free water at code 0 alone. At every
// other code (a liquid-liquid split among them) the whole list distributes.
bool keeps_distributing_range(std::int64_t phase, std::int64_t free_water);

}  // namespace qrorb::thermo
