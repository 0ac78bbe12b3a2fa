// The components of the current flowsheet as the property system knows them: identifier i
// (1-based) is the i-th component the host loaded, with its databank entry.
#pragma once

#include <cstdint>
#include <string>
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

// The identifier of the databank component named `key` among the loaded ones, 0 when it is not
// loaded.
std::int64_t loaded_id(const std::string& key);

// True when the entry is water.
bool is_water(const Component& c);

}  // namespace qrorb::props
