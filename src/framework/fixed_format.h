// Fixed-width fields of messages and reports: integer (Iw), fixed (Fw.d), exponent (Ew.d,
// with a scale factor of 1 for one digit before the point), ES and general (Gw.d) fields.
// A value too wide for its field fills it with asterisks. Independent of the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qrorb::fmt {

std::string int_field(std::int64_t value, int width);                      // Iw
std::string fixed(double value, int width, int decimals);                  // Fw.d
std::string exponent(double value, int width, int digits, int scale = 0);  // Ew.d, kPEw.d (k = 0 or 1)
std::string sci(double value, int width, int digits);                      // ESw.d
std::string general(double value, int width, int digits, int scale = 0);   // Gw.d, kPGw.d (exponent form)
std::string left(std::string_view text, int width);                        // Aw, left-justified, cut
std::string right(std::string_view text, int width);                       // right-justified, cut
std::string stars(int width);

// Locale-independent parsing of a whole field (surrounding blanks allowed).
bool parse_int(std::string_view text, std::int64_t& out);
bool parse_real(std::string_view text, double& out);

}  // namespace qrorb::fmt
