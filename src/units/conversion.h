// Conversion of values between units, by unit numbers and by names, and the factor and
// offset of compound units. Each is written once on its scalar type and instantiated on
// double (the conversion entry points) and on qrorb::ad::Fwd (their derivative twins); convert
// on qrorb::ad::Fwd1 too, for the bodies whose one-direction twins convert a value, and on the
// fixed widths of the column's walk.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/fwd.h"

namespace qrorb::units {

// out = the value `in` in unit `from` expressed in unit `to`. A refusal (classes that do
// not convert, a corrupted or unknown from unit) writes its box, adds one to ierr, leaves
// `out` untouched and returns false.
template <class T>
bool convert(std::int64_t from, std::int64_t to, const T& in, T& out, std::int64_t& ierr);

// As convert, after looking both names up (from and to are hints in and unit numbers out).
// out is set to 0 first; a name that is not found writes the "Invalid units" box.
template <class T>
bool convert_names(std::string_view from_name, std::string_view to_name, std::int64_t& from, std::int64_t& to,
                   const T& in, T& out, std::int64_t& ierr);

// Factor and offset of the compound unit made of units[0..n) with signs (numerator when the
// sign is above 0; 2 or -2 takes a length as a head): value in SI = factor x value + offset
// for one unit; the offset is kept through the first two entries only. Boxes go to message_unit.
template <class T>
void compound(const std::int64_t* units, const std::int64_t* signs, std::int64_t n, double& factor, T& offset,
              std::int64_t message_unit, std::int64_t& ierr);

extern template bool convert<double>(std::int64_t, std::int64_t, const double&, double&, std::int64_t&);
extern template bool convert<ad::Fwd>(std::int64_t, std::int64_t, const ad::Fwd&, ad::Fwd&, std::int64_t&);
extern template bool convert<ad::Fwd1>(std::int64_t, std::int64_t, const ad::Fwd1&, ad::Fwd1&, std::int64_t&);
extern template bool convert<ad::Fwd12>(std::int64_t, std::int64_t, const ad::Fwd12&, ad::Fwd12&, std::int64_t&);
extern template bool convert<ad::Fwd20>(std::int64_t, std::int64_t, const ad::Fwd20&, ad::Fwd20&, std::int64_t&);
extern template bool convert<ad::Fwd32>(std::int64_t, std::int64_t, const ad::Fwd32&, ad::Fwd32&, std::int64_t&);
extern template bool convert_names<double>(std::string_view, std::string_view, std::int64_t&, std::int64_t&,
                                           const double&, double&, std::int64_t&);
extern template bool convert_names<ad::Fwd>(std::string_view, std::string_view, std::int64_t&, std::int64_t&,
                                            const ad::Fwd&, ad::Fwd&, std::int64_t&);
extern template void compound<double>(const std::int64_t*, const std::int64_t*, std::int64_t, double&, double&,
                                      std::int64_t, std::int64_t&);
extern template void compound<ad::Fwd>(const std::int64_t*, const std::int64_t*, std::int64_t, double&, ad::Fwd&,
                                       std::int64_t, std::int64_t&);

}  // namespace qrorb::units
