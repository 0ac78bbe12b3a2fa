// Mixture averages of a residual body through its I/O policy: the molecular weight and the
// standard liquid molar volume of n components whose fractions (or flows) sit at positions
// pos .. pos + n - 1 of X, by the same templates the entry points and their twins run.
#pragma once

#include <cstdint>

#include "framework/io_policy.h"
#include "startup/mixture_averages.h"

namespace qrorb::startup {

template <class Io>
typename Io::T mixture_mw(const Io& io, std::int64_t n, const std::int64_t* ids, std::int64_t pos) {
  io::Inputs<typename Io::Policy> in(io);
  return stream_mw<typename Io::T>(n, ids, in.at(pos, n));
}

template <class Io>
typename Io::T mixture_stdmvol(const Io& io, std::int64_t n, const std::int64_t* ids, std::int64_t pos) {
  io::Inputs<typename Io::Policy> in(io);
  return std_molar_volume<typename Io::T>(n, ids, in.at(pos, n));
}

// Lower and higher heating values per mass ("BTU/LB") of the composition at pos .. pos + n - 1.
template <class Io>
void mixture_heating_values(const Io& io, std::int64_t n, const std::int64_t* ids, std::int64_t pos,
                            typename Io::T& lower, typename Io::T& higher) {
  io::Inputs<typename Io::Policy> in(io);
  stream_heating_values<typename Io::T>(n, ids, in.at(pos, n), mass_energy_factor(), lower, higher);
}

}  // namespace qrorb::startup
