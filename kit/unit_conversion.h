// How a value in one unit of a host's variable lists reads in another: the link a host writes
// between two variables of different units (a connected stream's temperature in K on one side and
// in deg F on the other) instead of taking them for one number.
#pragma once

#include <optional>
#include <string>

namespace qrorb::kit {

// to = scale x from + offset; an affine map, so that a link through it keeps a Jacobian exact.
struct Conversion {
  double scale = 1.0, offset = 0.0;
  double operator()(double from) const { return scale * from + offset; }
  bool identity() const { return scale == 1.0 && offset == 0.0; }
  // This conversion after `first`: first's result converted by this one.
  Conversion after(const Conversion& first) const { return {scale * first.scale, scale * first.offset + offset}; }
};

// The conversion from one unit to another as the host's lists name them (kit/variable_units.h):
// a unit of the registry ("F", "K", "psia", "M Btu/lbmol"), or one scaled by "M", "MM" or a
// number ("100 m"). The registry gives the factor and offset (temperatures with their offset).
// nullopt when either is no such unit ("-", "(unit not known)", empty), the two are of classes
// that do not convert into each other, or they are two gravities (specific and API gravity
// convert by a formula, which no factor and offset give).
std::optional<Conversion> unit_conversion(const std::string& from, const std::string& to);

}  // namespace qrorb::kit
