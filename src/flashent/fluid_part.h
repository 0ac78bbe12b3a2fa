// The one-phase property call of a stream's fluid beside its solid substream. The solid's rows
// blend the stream's enthalpy and volume from the fluid's at (1 - solid share) and the solid's at
// its share, and the solid takes every component it names (its share sums the stream's fractions
// of them): the fluid is what is left, as the flash block splits it (solid_takes.h). Called at the
// stream's whole composition the fluid's enthalpy would count those components twice, in the
// fluid and in the solid (water as a liquid beside its ice), and a state met by both a flashed and
// an unflashed row of one stream would have no enthalpy that holds in both.
#pragma once

#include <cstdint>

#include "flashent/solid_takes.h"
#include "framework/io_policy.h"
#include "thermo/property_io.h"

namespace qrorb::flashent {

// The property call (phase code, n components ids) at the fluid the solid of nsol components
// solid_ids leaves of the composition at position comp: the solid's components at 0, the rest
// over their sum; the temperature and pressure at positions t and p; results into the work
// space's two records. The whole composition where the solid names none of the components, the
// fluid's share is no more than kNoFluidLeft, or the work array has no room for the fluid's
// fractions (its allocator writes the box).
template <class Io>
void fluid_property_call(const Io& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                         const std::int64_t* ids, std::int64_t comp, std::int64_t t, std::int64_t p,
                         std::int64_t nsol, const std::int64_t* solid_ids, const io::Work<Io>& w,
                         std::int64_t& ierr) {
  using T = typename Io::T;
  auto whole = [&] {
    thermo::property_call(io, opt, phase, n, ids, comp, comp, t, p, w.rec[io::kLiquid], w.rec[io::kVapour],
                          w.phi[io::kLiquid], w.phi[io::kVapour], w.kval, w.dslot, ierr);
  };
  const FluidLeft<T> fluid =
      fluid_left<T>(n, ids, nsol, solid_ids, [&](std::int64_t i) { return io.at(comp + i); });
  if (!fluid.solid_takes || !fluid.left()) return whole();
  io::Scratch scratch;
  const auto z = scratch.take(io, n);
  if (!scratch.ok()) return whole();
  for (std::int64_t i = 0; i < n; ++i)
    io::set(z, i + 1, fluid.fraction(solid_names(solid_ids, nsol, ids[i]), io.at(comp + i)));
  thermo::property_call(io, opt, phase, n, ids, z, t, p, w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid],
                        w.phi[io::kVapour], w.kval, w.dslot, ierr);
}

}  // namespace qrorb::flashent
