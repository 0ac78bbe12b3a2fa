// Wilson's estimate of a mixture's K-values from its components' critical constants, the start
// of the flashes' phase searches, and the conversion of a temperature or pressure between the
// units of an option record and the property system's internal ones ("R", "PSIA").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qrorb::flashinit {

// K_i = Pc_i / P exp(5.373 (1 + w_i) (1 - Tc_i / T)) at t (R) and p (PSIA) for the components of
// `list` (database slots, 1-based); 1 for a component without critical constants.
std::vector<double> wilson_k(const std::int64_t* list, std::size_t n, double t_rankine, double p_psia);

// value, in the unit of the option record's word `word` (its start-up default where the word is
// not set, as the property call reads it), in unit `internal`; and back. Errors add to err.
double to_internal(const std::int64_t* opt, int word, std::string_view internal, double value, std::int64_t& err);
double from_internal(const std::int64_t* opt, int word, std::string_view internal, double value, std::int64_t& err);

}  // namespace qrorb::flashinit
