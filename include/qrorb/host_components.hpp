// Host API: choosing the components of a flowsheet. The platform's property system takes them
// from the component databank (data/components.csv) and the data manager lays out the records
// the library's component loader reads:
//  - the record of handle 2, word 23: handle of the parameter directory;
//  - the parameter directory (integer record): word 1 the number of entries, word 3 the handle
//    of the real record of values, word 198 the offset of the check vector, from word 4 entries
//    of 11 words (name as two 4-character words, word 3 values per component, word 8 offset);
//    entries TC (K), PC (Pa), VC (m3/kmol), OMEGA, TB (K), MW, SG, VLSTD (m3/kmol), DHFORM and
//    DGFORM (J/kmol), ATOMNO and NOATOM (formula, padded with zeros);
//  - the check vector: 1.0 for every databank component;
//  - the component table (handle in WKS_PPCTBL word 1): the 8-character identifiers;
//  - the record of handle 3, word 101: handle of the component-type record (type 5 for the
//    salts of the electrolyte model, 0 for every other component);
//  - WKS_NCOMP word 1: the number of components; word 12: 1 when water is among them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::host {

// Handles of the records laid out here (handles 2 and 3 are the host's fixed records).
inline constexpr std::int64_t kParameterDirectoryHandle = 9201;
inline constexpr std::int64_t kParameterValuesHandle = 9202;
inline constexpr std::int64_t kComponentTableHandle = 9203;
inline constexpr std::int64_t kComponentTypeHandle = 9204;

// Loads the components, named by databank identifier or full name (case and surrounding blanks
// ignored), in order: component i of the list gets identifier i. Binary interaction parameters
// go back to 0. The component table holds the name each was loaded by when it has at most 8
// characters (upper-cased), else its databank identifier: the library finds it under that name. Throws
// std::invalid_argument for an unknown or repeated name or more than 650 components, std::runtime_error when the work
// array is full; nothing changes then.
QRORB_API void load_components(const std::vector<std::string>& names);

// Sets the binary interaction parameter of components i and j (identifiers, symmetric).
// Throws std::invalid_argument for an identifier that is not loaded or a non-finite value.
QRORB_API void set_kij(std::int64_t i, std::int64_t j, double kij);

}  // namespace qrorb::host
