// The components of the current flowsheet as the property system knows them: identifier i
// (1-based) is the i-th component the host loaded, with its databank entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "props/databank.h"

namespace qrorb::props {

struct LoadedSet {
  std::vector<const Component*> comps;
  std::vector<double> kij;  // n x n, row-major; empty while every parameter is zero
};

LoadedSet& loaded_set();

// The databank entry of identifier id, nullptr when id is not a loaded component.
const Component* loaded_component(std::int64_t id);

// True when the entry is water.
bool is_water(const Component& c);

// A host's count argument as a length: an absent or non-positive count is none.
inline std::size_t host_count(const std::int64_t* n) {
  return n != nullptr && *n > 0 ? static_cast<std::size_t>(*n) : 0;
}

}  // namespace qrorb::props
