// The heat-capacity rules of a property record, written once for both scalar types.
#pragma once

#include "framework/fwd.h"

namespace qrorb::thermo {

template <class S>
struct HeatCapacities {
  S cp, cv, ratio;
};

// A Cv that is not positive is replaced: by Cp - R for the vapour (second) record, by Cp for the
// first record; the ratio is Cp / Cv when Cv is positive, else 1 (and then has no derivative).
template <class S>
HeatCapacities<S> heat_capacities(const S& cp, const S& cv_in, bool second_record, double gas_constant) {
  S cv = cv_in;
  if (cv <= 0.0) cv = second_record ? cp - gas_constant : cp;
  return {cp, cv, cv > 0.0 ? S(cp / cv) : S(1.0)};
}

// The ratio a record carries in the caller's units: Cp / Cv when Cv is not zero, else 0.
template <class S>
S reported_ratio(const S& cp, const S& cv) {
  return cv != 0.0 ? S(cp / cv) : S(0.0);
}

}  // namespace qrorb::thermo
