// THERMO_OPT's property level (word 2) and heat-capacity request (word 31) as a block sets them
// for its own property calls; both are restored when the scope ends, on every path.
#pragma once

#include "models/compressors/compr_sizes.h"
#include "qrorb/option_words.h"

namespace qrorb::compr {

class ThermoScope {
 public:
  explicit ThermoScope(Int* topt)
      : topt_(topt), level_(topt[THERMO_OPT_LEVEL - 1]), heat_cap_(topt[THERMO_OPT_HEAT_CAP - 1]) {}
  ~ThermoScope() {
    topt_[THERMO_OPT_LEVEL - 1] = level_;
    topt_[THERMO_OPT_HEAT_CAP - 1] = heat_cap_;
  }
  ThermoScope(const ThermoScope&) = delete;
  ThermoScope& operator=(const ThermoScope&) = delete;

  void level(Int v) { topt_[THERMO_OPT_LEVEL - 1] = v; }
  void heat_capacities(Int v) { topt_[THERMO_OPT_HEAT_CAP - 1] = v; }

 private:
  Int* topt_;
  Int level_, heat_cap_;
};

}  // namespace qrorb::compr
