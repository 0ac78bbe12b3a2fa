#include "props/loaded_set.h"

namespace qrorb::props {

LoadedSet& loaded_set() {
  static LoadedSet s;
  return s;
}

const Component* loaded_component(std::int64_t id) {
  const auto& c = loaded_set().comps;
  if (id < 1 || id > static_cast<std::int64_t>(c.size())) return nullptr;
  return c[static_cast<std::size_t>(id - 1)];
}

bool is_water(const Component& c) { return c.id == "WATER"; }

}  // namespace qrorb::props
