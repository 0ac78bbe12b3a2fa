// The checks a host makes of an instance's declared balances at a state: the largest relative
// difference of each kind, and the enthalpy and molar volume of each single-phase stream, every
// substream, against a fresh property call at its temperature, pressure and composition, as a host
// fills the stream (kit/inlet_fill.h).
#pragma once

#include <string>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

struct Closure {
  bool checked = false;
  double worst = 0.0;  // largest relative difference
  std::string where;   // what it lies in, where the check names one (a stream of `properties`)
};

struct Closures {
  Closure components, mass, energy;
  Closure atoms;       // elements, for a model whose reactions change the components
  Closure properties;  // single-phase streams' enthalpy and molar volume against fresh calls
  Int errors = 0;      // errors the property calls counted
};

Closures check_balances(Instance& instance, const std::vector<double>& x);

// The scale a difference of one part of a whole is measured against (a component's flow in and out,
// its fugacity in two phases), given the part's own size and the whole's largest part: its own
// size, but never less than a millionth of the largest part. A part the whole does not hold (a
// component no stream carries, left at round-off such as 1e-19 by a solve) then reads as the
// round-off it is instead of 1. A part of at least a millionth of the largest that misses reads
// its own relative difference; a smaller one (or one that appears from nothing) reads its
// difference over that millionth, so that a difference below 1e-12 of the largest part (within a
// check's 1e-6 agreement) is taken as round-off, whatever the part's own size.
double part_scale(double own, double largest);

// A relative difference as a host prints it: its decade ("below 1e-10"), at most "below 1e-12",
// or "not a number".
std::string decade(double v);

// The relative difference within which a host's checks at a solved state count as agreement.
inline constexpr double kAgreement = 1e-6;

// A relative difference as a check prints it: its decade when it lies below the tolerance
// (agreement), else the difference itself with the tolerance and what it means
// ("0.0321 (above 1e-06: not closed)").
std::string agreement(double v, double tolerance, const std::string& meaning);

// The closures in one line each, as qrorb-run prints them after a solve.
std::string closure_lines(const std::string& name, const Closures& c);

}  // namespace qrorb::kit
