// Which components of a flashed stream its solid substream takes. The solid block's fraction sums
// the stream's fractions of every component the solid names, so the solid holds all of each such
// component, whatever its kind: none of it is left in the fluid the phase slots split.
#pragma once

#include <cstdint>

namespace qrorb::flashent {

// Whether the solid's nsol identifiers (at solid_ids) name component identifier id.
inline bool solid_names(const std::int64_t* solid_ids, std::int64_t nsol, std::int64_t id) {
  if (solid_ids == nullptr) return false;
  for (std::int64_t j = 0; j < nsol; ++j)
    if (solid_ids[j] == id) return true;
  return false;
}

}  // namespace qrorb::flashent
