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

std::int64_t loaded_id(const std::string& key) {
  const Component* wanted = find_component(key);
  const auto& c = loaded_set().comps;
  for (std::size_t i = 0; wanted != nullptr && i < c.size(); ++i)
    if (c[i] == wanted) return static_cast<std::int64_t>(i + 1);
  return 0;
}

bool is_water(const Component& c) { return c.id == "WATER"; }

}  // namespace qrorb::props
