// Which components of a flashed stream its solid substream takes. The solid block's fraction sums
// the stream's fractions of every component the solid names, so the solid holds all of each such
// component, whatever its kind: none of it is left in the fluid the phase slots split.
#pragma once

#include <cstdint>

#include "framework/io_policy.h"

namespace qrorb::flashent {

// Whether the solid's nsol identifiers (at solid_ids) name component identifier id.
inline bool solid_names(const std::int64_t* solid_ids, std::int64_t nsol, std::int64_t id) {
  if (solid_ids == nullptr) return false;
  for (std::int64_t j = 0; j < nsol; ++j)
    if (solid_ids[j] == id) return true;
  return false;
}

// The fluid's share below which a stream is all solid: its fluid's properties enter the solid's
// blend at no weight, and the fluid left has no fractions to take.
inline constexpr double kNoFluidLeft = 1e-10;

// The fluid a solid leaves of a stream: the sum of the stream's fractions of the components the
// solid does not name, and whether the solid names any of the stream's components.
template <class T>
struct FluidLeft {
  T share;
  bool solid_takes = false;
  // Whether there is a fluid to take: its share above kNoFluidLeft (comparisons on values).
  bool left() const { return io::value_of(share) > kNoFluidLeft; }
  // Component i's fraction in the fluid, of the stream's fraction z: 0 for a component the solid
  // names, the rest over their sum. Only where left().
  T fraction(bool named, const T& z) const { return named ? T(0.0) : T(z / share); }
};

// The fluid the solid of nsol components solid_ids leaves of a stream of n components ids, whose
// fraction of component i (0-based) is z(i). One home for the plain values of a start and the
// variables of the rows (the forward-mode type), so that both split a stream alike.
template <class T, class Fractions>
FluidLeft<T> fluid_left(std::int64_t n, const std::int64_t* ids, std::int64_t nsol, const std::int64_t* solid_ids,
                        const Fractions& z) {
  FluidLeft<T> f{T(0.0)};
  for (std::int64_t i = 0; i < n; ++i) {
    if (solid_names(solid_ids, nsol, ids[i]))
      f.solid_takes = true;
    else
      f.share = f.share + z(i);
  }
  return f;
}

}  // namespace qrorb::flashent
