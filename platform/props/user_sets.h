// The user-property library's named sets, read from data/user_property_sets.txt, and the
// dependency flags of the property names it evaluates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrorb::props::user {

struct Property {
  std::string name;
  std::int64_t phase_code = 0;  // PSPHCODE
};

struct Set {
  std::string name;
  std::vector<Property> props;
  std::vector<double> temperatures, pressures;  // the set's own points (K, Pa), or none
  std::vector<std::string> components;          // identifiers, or none
  bool all_components = false;                  // one value per component of the caller's stream
  // Values of one property: one per point and per listed component.
  std::int64_t values_per_property() const;
  std::int64_t values() const { return values_per_property() * static_cast<std::int64_t>(props.size()); }
};

// The library's sets in file order (entry k of SETLIST is set k); the file is read once.
const std::vector<Set>& sets();
// The set of that name (blank-padded, case ignored), or nullptr.
const Set* find(std::string_view name);
// The set an entry of SETLIST names, or nullptr.
const Set* entry(std::int64_t k);
// Parses a set file's text; throws std::invalid_argument on a malformed line.
std::vector<Set> parse(std::string_view text);

// Dependency flags of a property name: temperature, pressure, composition, flow.
struct Flags {
  bool known = false, t = false, p = false, x = false, f = false;
};
Flags flags_of(std::string_view name);
// The identifier of a loaded component (its place in the host's list) by name, 0 when not loaded.
std::int64_t loaded_id(const std::string& name);
// A property name held as two 8-character words of up to four characters each, joined.
std::string two_word_name(const char* field);
// Notes a call of the library's entry point `routine` when the host records them
// (qrorb/host_user_props.hpp).
void note_call(const char* routine);
// The host setting USER_PROPERTY_WITHHOLD: its bits 1, 2, 4 and 8 withhold the derivatives by
// temperature, pressure, composition and flow that the library's evaluations would supply.
std::int64_t withheld_derivatives();

}  // namespace qrorb::props::user
