// The value count of a property-set block: one value without a set, otherwise what the user
// property library's set holds (its component entries found in the stream, or its points).
#pragma once

#include <cstdint>

namespace qrorb::propset {

using Int = std::int64_t;

// The value count of the set named in the 16-character `psname` for a stream of `nc` components
// `ids`. Scratch arrays the library fills are taken from the work array and given back.
Int value_count(const char* psname, Int nc, const Int* ids);

// Whether a 16-character name field holds nothing but padding.
bool blank_name(const char* psname);

// The dependency flags of the property name held in two 8-character words.
struct Flags {
  bool t = false, p = false, x = false, f = false;
};
Flags flags_of(const char* prname, Int& pserr);

}  // namespace qrorb::propset
